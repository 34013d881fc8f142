# What the dependency checks share (check-folder-order.sh for src/, check-modules.sh for host/
# and tools/): folders read from includes, and circles named. Sourced, not run.

# Reads "file included-file" lines, both paths inside one tree (recording/Sampler.cpp
# dialogs/SaveFileDialog.h), and prints "folder folder" for each include from one folder into
# another. A folder's subfolders are parts of it: an include between a folder and a folder
# inside it is no edge, and one between two folders counts between the sibling folders that
# hold them (zrf/airports/AptDat.cpp including zrf/flights/FlightFinder.h: zrf/airports
# -> zrf/flights). Files at the tree's top hold no folder.
folder_edges() {
  awk '{
    na = split($1, a, "/") - 1; nb = split($2, b, "/") - 1   # the last part names the file
    i = 1; while (i <= na && i <= nb && a[i] == b[i]) i++
    if (i > na || i > nb) next
    from = a[1]; to = b[1]
    for (k = 2; k <= i; k++) { from = from "/" a[k]; to = to "/" b[k] }
    print from, to
  }' | sort -u
}

# circles WHAT EDGES: fails, naming the members of each circle tsort meets among the "from to"
# lines of EDGES.
circles() {
  local loops
  loops=$(tsort <<< "$2" 2>&1 >/dev/null || true)
  [ -z "$loops" ] && return 0
  echo "FAIL: $1 in a circle:"; sed 's/^/    /' <<< "$loops"
  return 1
}
