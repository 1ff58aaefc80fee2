// The logical screen: the size the game is laid out in, letterboxed onto the real screen.
#pragma once

constexpr int kLogicalScreenWidth = 1024;
constexpr int kLogicalScreenHeight = 768;
