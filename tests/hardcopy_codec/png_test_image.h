/*
 * Turns an Image description into a complete PNG in memory. file() writes the signature and passes
 * the data of each chunk to chunk(), which frames it with length and checksum; header() and
 * deflate() supply the IHDR and IDAT data. Image values are not checked against each other, so a
 * test can describe a broken picture inside correctly framed chunks.
 */
#pragma once
// Builds small PNG files chunk by chunk, so a test states exactly which bytes a decoder sees.

#include <zlib.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hardcopy/png_blocks.h"

namespace png_test {

using Bytes = std::vector<std::uint8_t>;

inline void put32(Bytes& out, std::uint32_t v) {
  std::uint8_t b[4];
  hardcopy::BigEndian32Put(v, b);
  out.insert(out.end(), b, b + 4);
}

// The length counts the data alone, while the CRC covers type and data, so the two are joined in
// body first. An empty IEND has length 0 and a CRC over its four type letters.
inline void chunk(Bytes& out, std::string_view type, const Bytes& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  Bytes body(type.begin(), type.end());
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  put32(out, hardcopy::Crc32(body, static_cast<int>(body.size())));
}

inline Bytes deflate(const Bytes& raw) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  Bytes out(size);
  // size goes in as the buffer's capacity and comes back as the bytes written; the resize then
  // cuts the unused tail.
  compress(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
  out.resize(size);
  return out;
}

struct Image {
  int width = 1;
  int height = 1;
  int depth = 8;
  int colourType = 2;
  int interlace = 0;
  Bytes rows;  // filtered rows, each with its filter byte
  Bytes palette;
  Bytes transparency;
  bool extraChunk = false;  // an ancillary chunk after the data
  bool end = true;          // IEND
};

inline Bytes header(const Image& im) {
  Bytes h;
  put32(h, static_cast<std::uint32_t>(im.width));
  put32(h, static_cast<std::uint32_t>(im.height));
  h.push_back(static_cast<std::uint8_t>(im.depth));
  h.push_back(static_cast<std::uint8_t>(im.colourType));
  h.push_back(0);
  h.push_back(0);
  h.push_back(static_cast<std::uint8_t>(im.interlace));
  return h;
}

inline Bytes file(const Image& im) {
  Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  chunk(out, "IHDR", header(im));
  if (!im.palette.empty()) chunk(out, "PLTE", im.palette);
  if (!im.transparency.empty()) chunk(out, "tRNS", im.transparency);
  const Bytes data = deflate(im.rows);
  // Two IDAT chunks, as writers split long data.
  const std::size_t half = data.size() / 2;
  chunk(out, "IDAT", Bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(half)));
  chunk(out, "IDAT", Bytes(data.begin() + static_cast<std::ptrdiff_t>(half), data.end()));
  if (im.extraChunk) chunk(out, "tEXt", Bytes{'K', 0, 'v'});
  if (im.end) chunk(out, "IEND", {});
  return out;
}

}  // namespace png_test
