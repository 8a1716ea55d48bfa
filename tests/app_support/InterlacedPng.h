#pragma once

#include <QImage>

/// `picture` as an interlaced PNG, which Qt cannot write: its reader cannot shrink such a file while reading it, so it
/// needs room for every pixel at once.
[[nodiscard]] QByteArray InterlacedPng(const QImage& picture);
