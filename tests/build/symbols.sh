# Shared by the binary checks: symbol lists from ELF and PE files and from the project's own
# export lists, one name a line, sorted.

# check_fail TITLE NAMES: prints the offending names under a title and remembers the failure.
check_failed=0
check_fail() {
    echo "FAIL: $1"
    [ -z "$2" ] || printf '%s\n' "$2" | sed 's/^/    /'
    check_failed=1
}

need_file() {
    if [ ! -f "$1" ]; then
        echo "FAIL: $1 does not exist (was it built?)"
        exit 1
    fi
}

# The names `objdump -p` lists in a PE file's export name table.
pe_exports() {
    "$OBJDUMP" -p "$1" | awk '
        /^\[Ordinal\/Name Pointer\] Table/ { on = 1; next }
        on && /^[ \t]*$/ { on = 0 }
        on && /^[ \t]*\[ *[0-9]+\]/ { print $NF }' | sort -u
}

# The DLLs a PE file imports from.
pe_imported_dlls() {
    "$OBJDUMP" -p "$1" | sed -n 's/^[ \t]*DLL Name: *//p' | sort -u
}

# Export names of a .def file.
def_exports() {
    awk 'found && $1 !~ /^;/ && NF { print $1 } $1 == "EXPORTS" { found = 1 }' "$1" | sort -u
}

# Functions declared with MACRO (XPLM_API, WIDGET_API) in the project's SDK declarations.
declared_functions() {
    cat "$2"/*.h | sed -n "s/^[ \t]*$1[ \t].*[^A-Za-z0-9_]\(XP[A-Za-z0-9_]*\)[ \t]*(.*/\1/p" | sort -u
}

# The names in list $1 that list $2 lacks (lists are one name a line). The lists go through
# files: a DLL's C++ exports are far too many for an argument or environment variable.
only_in() {
    lists=$(mktemp -d)
    printf '%s\n' "$1" >"$lists/a"
    printf '%s\n' "$2" >"$lists/b"
    awk 'NR == FNR { have[$0] = 1; next } NF && !($0 in have)' "$lists/b" "$lists/a"
    rm -rf "$lists"
}
