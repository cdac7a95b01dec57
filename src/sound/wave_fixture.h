/*
 * Builds little-endian RIFF/WAVE test inputs chunk by chunk and writes them to temporary files.
 * Chunk puts a four-byte id and a size before a body. Riff puts "WAVE" and the chunks inside one
 * RIFF chunk sized by that body. PcmWave gives the plain layout: 12 RIFF bytes, a 24-byte format
 * chunk and an 8-byte data header, so samples start at 44.
 */
#pragma once
// RIFF/WAVE bytes built in tests, chunk by chunk.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using Bytes = std::vector<uint8_t>;

inline void PutWord(Bytes& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline void PutHalf(Bytes& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// The explicit size need not match the body, so a chunk can declare more or fewer bytes than it
// holds; id must have at least four characters.
inline Bytes Chunk(const char* id, const Bytes& body, uint32_t size)
{
    Bytes out(id, id + 4);
    PutWord(out, size);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

inline Bytes Chunk(const char* id, const Bytes& body) { return Chunk(id, body, static_cast<uint32_t>(body.size())); }

// A format chunk body; `extra` bytes follow the 16 bytes of fields.
inline Bytes FormatBody(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t tag = 1, int extra = 0)
{
    Bytes out;
    // Block align is bytes per frame: 2 channels of 16 bits give 4, and the byte rate written
    // after the rate is rate times that, 44100 * 4 = 176400.
    uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    PutHalf(out, tag);
    PutHalf(out, channels);
    PutWord(out, rate);
    PutWord(out, rate * align);
    PutHalf(out, align);
    PutHalf(out, bits);
    out.insert(out.end(), extra, 0);
    return out;
}

inline Bytes Riff(const std::vector<Bytes>& chunks)
{
    Bytes body = {'W', 'A', 'V', 'E'};
    for (const Bytes& c : chunks)
        body.insert(body.end(), c.begin(), c.end());
    return Chunk("RIFF", body);
}

inline Bytes PcmWave(uint16_t channels, uint32_t rate, uint16_t bits, const Bytes& samples)
{
    return Riff({Chunk("fmt ", FormatBody(channels, rate, bits)), Chunk("data", samples)});
}

inline Bytes Ramp(size_t count, int start = 0)
{
    Bytes out(count);
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<uint8_t>(start + i);
    return out;
}

// Repeated calls with the same name in one process overwrite the same file.
inline std::string WriteTempFile(const std::string& name, const Bytes& bytes)
{
    // Test processes run side by side (ctest -j, other checkouts): each its own file.
    std::string path = ::testing::TempDir() + std::to_string(getpid()) + "-" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return path;
}
