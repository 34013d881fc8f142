// What the recorder calls itself: to X-Plane's plug-in manager, in the log's banner and in the
// main window's caption. One place, so the three never drift apart.
#pragma once

inline constexpr char kPluginName[] = "ZephraneRecorder";
inline constexpr char kPluginSignature[] = "tolvenmark.projects.zephranerecorder";
inline constexpr char kPluginDescription[] = "A plug-in that records Traffic Data.";

inline constexpr char kRecorderTitle[] = "Zephrane Recorder";
inline constexpr char kRecorderVersion[] = "v2.50";
inline constexpr char kRecorderAttribution[] = "by Tolvenmark";   // short enough for the caption
