// X-Plane's root folder, read into a buffer of the SDK's 512 bytes and always terminated;
// every path the plug-in builds starts from here.
#pragma once

constexpr int kSystemPathSize = 512;

void ReadSystemPath(char (&root)[kSystemPathSize]);
