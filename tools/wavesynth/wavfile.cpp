/*
 * Builds and checks the game's WAV files. EncodeWav puts a fixed 44-byte little-endian RIFF header
 * in front of raw samples. CheckWav first matches that same header field by field through
 * CheckHeader, then inspects the samples for silence, lost headroom, DC offset and clicks at the
 * ends. The Put and Get helpers mirror each other, so EncodeWav output with at least one sample
 * passes CheckHeader. ReadFile and WriteFile move whole files as raw bytes.
 */
#include "wavfile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

constexpr uint32_t kRate = 22050;
constexpr size_t kHeader = 44;
constexpr int kLowest = 16;  // headroom the mixer keeps below full scale
// Mirrors kLowest around the rest value 128: 128 - 112 = 16 and 128 + 112 = 240.
constexpr int kHighest = 240;

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    // Lowest byte first, so 22050 (0x5622) is written as 22 56 00 00.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

uint32_t Get32(const std::vector<uint8_t>& in, size_t at)
{
    // The top byte is cast first; promoted to int, a byte of 0x80 or more shifted by 24 would
    // reach the sign bit.
    return in[at] | in[at + 1] << 8 | in[at + 2] << 16 | static_cast<uint32_t>(in[at + 3]) << 24;
}

uint16_t Get16(const std::vector<uint8_t>& in, size_t at) { return static_cast<uint16_t>(in[at] | in[at + 1] << 8); }

bool HasTag(const std::vector<uint8_t>& in, size_t at, const char* tag)
{
    // The caller must keep at + 4 within the vector; CheckHeader's size test covers every offset
    // it uses.
    return std::equal(tag, tag + 4, in.begin() + static_cast<long>(at));
}

std::string CheckHeader(const std::vector<uint8_t>& f)
{
    // Requiring more than the header guarantees at least one sample, which CheckWav relies on for
    // front, back and the mean's division.
    if (f.size() <= kHeader)
        return "shorter than a header and one sample";
    if (!HasTag(f, 0, "RIFF") || !HasTag(f, 8, "WAVE"))
        return "not RIFF/WAVE";
    // The RIFF size counts everything after the "RIFF" tag and this size field, hence the 8.
    if (Get32(f, 4) != f.size() - 8)
        return "RIFF size does not match the file";
    if (!HasTag(f, 12, "fmt ") || Get32(f, 16) != 16)
        return "no 16-byte fmt chunk first";
    if (Get16(f, 20) != 1 || Get16(f, 22) != 1 || Get32(f, 24) != kRate || Get32(f, 28) != kRate || Get16(f, 32) != 1
        || Get16(f, 34) != 8) {
        return "format is not PCM 22050 Hz 8-bit mono";
    }
    if (!HasTag(f, 36, "data"))
        return "data chunk does not follow fmt";
    if (Get32(f, 40) != f.size() - kHeader)
        return "data size does not match the file";
    // An empty message means the header matched.
    return "";
}

// The step between neighbours that 95 in 100 steps of the sound stay within.
int TypicalStep(const std::vector<uint8_t>& s)
{
    if (s.size() < 2)
        return 1;
    std::vector<int> steps;
    for (size_t i = 1; i < s.size(); ++i)
        steps.push_back(std::abs(s[i] - s[i - 1]));
    // For 1001 samples there are 1000 steps and at is 950, the 951st smallest step; nth_element
    // places it there without a full sort.
    size_t at = steps.size() * 95 / 100;
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(at), steps.end());
    // The floor of 1 means a seam jump of 1 is never reported, even in a perfectly flat sound.
    return std::max(1, steps[at]);
}

}  // namespace

std::vector<uint8_t> EncodeWav(const std::vector<uint8_t>& samples)
{
    std::vector<uint8_t> out;
    out.reserve(kHeader + samples.size());
    PutTag(out, "RIFF");
    Put32(out, static_cast<uint32_t>(samples.size() + kHeader - 8));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    Put32(out, kRate);  // bytes per second
    Put16(out, 1);      // block align
    Put16(out, 8);      // bits per sample
    PutTag(out, "data");
    Put32(out, static_cast<uint32_t>(samples.size()));
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

std::vector<std::string> CheckWav(const std::vector<uint8_t>& file, bool looped)
{
    std::string header = CheckHeader(file);
    if (!header.empty())
        return {header};
    // CheckHeader fixed the data chunk at offset 36, so the samples start exactly at byte 44.
    std::vector<uint8_t> s(file.begin() + kHeader, file.end());
    std::vector<std::string> problems;
    auto [low, high] = std::minmax_element(s.begin(), s.end());
    if (*high - *low < 32)
        problems.push_back("nearly silent");
    if (*low < kLowest || *high > kHighest) {
        problems.push_back("too loud: samples reach " + std::to_string(*low) + ".." + std::to_string(*high));
    }
    double sum = 0.0;
    for (uint8_t v : s)
        sum += v;
    double mean = sum / static_cast<double>(s.size());
    if (std::abs(mean - 128.0) > 2.0)
        problems.push_back("DC offset: mean " + std::to_string(mean));
    // A looped sound's seam is measured against its own steps; a one-shot must start within 3 and
    // end within 1 of 128.
    if (looped) {
        int seam = std::abs(s.back() - s.front());
        int typical = TypicalStep(s);
        if (seam > typical) {
            problems.push_back("loop seam jumps by " + std::to_string(seam) + ", typical step "
                               + std::to_string(typical));
        }
    } else if (std::abs(s.front() - 128) > 3 || std::abs(s.back() - 128) > 1) {
        problems.push_back("does not start and end at rest");
    }
    return problems;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // istreambuf_iterator reads every byte unformatted, so whitespace bytes are kept.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream state reports a failed open as well as a failed write.
    return static_cast<bool>(out);
}
