#pragma once
// Reading plain PCM WAV data ("fmt ", an optional "fact", then "data") from a
// "WAVE" resource or a file. Problems are reported to the debugger output only.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/sound_device.h"

struct WaveInfo {
    PcmFormat format;      // handed to the sound device as the buffer format
    uint32_t dataOffset;   // file offset of the first sample byte (files only)
    uint32_t dataSize;     // sample bytes, from the "data" chunk header
    int32_t fromResource;  // 1: data lies in the resource and is not owned
    uint8_t* data;
};

int WaveFromResource(const char* name, WaveInfo* info);
// Parses RIFF bytes in place, as a resource is parsed.
int WaveFromBytes(const uint8_t* bytes, size_t size, WaveInfo* info);
int WaveReadHeader(const char* fileName, WaveInfo* info);
int WaveFromFile(const char* fileName, WaveInfo* info);
void WaveFree(WaveInfo* info);
// Formats the message to the debugger output, closes the file if any; always 0.
int WaveReport(FILE* file, const char* message, ...) __attribute__((format(printf, 2, 3)));
