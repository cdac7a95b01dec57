#pragma once
// A started game with its blits logged and its sounds linked in, played at a
// steady frame rate: what the full-screen scenes' tests share.
#include <cstdio>
#include <functional>
#include <vector>

#include "gfx/text.h"
#include "playfield/particle_text.h"
#include "records/records.h"
#include "state/game_state.h"
#include "support/blit_watch.h"
#include "support/sound_watch.h"

// Frame times that repeat; any run of them measures the named rate.
struct FrameRate {
    int fps;
    std::vector<uint32_t> frameMs;
};
inline const FrameRate kAt30{30, {33, 33, 34}};
inline const FrameRate kAt60{60, {17, 17, 16}};
inline const FrameRate kAt100{100, {10}};

class ScreenWatch : public BlitWatch {
protected:
    void SetUp() override
    {
        BlitWatch::SetUp();
        LinkGameSounds();
    }

    // Start-up at the rate until the scene is Title; its first frame is next.
    void ReachTitle(const FrameRate& rate = kAt60)
    {
        rate_ = rate;
        ASSERT_TRUE(FramesUntil([] { return game.scene == Title; }));
    }

    void UseRate(const FrameRate& rate)
    {
        rate_ = rate;
        next_ = 0;
    }

    // One pass with the next frame time, logging only its blits.
    bool Frame()
    {
        blits_.clear();
        return Pass(rate_.frameMs[next_++ % rate_.frameMs.size()]);
    }

    // ClickAt at the rate.
    bool Click(int x, int y, int holdFrames = 1)
    {
        MoveMouse(x, y);
        HoldLeft();
        for (int i = 0; i < holdFrames; ++i)
            if (!Frame())
                return false;
        ReleaseLeft();
        return Frame();
    }

    bool FramesUntil(const std::function<bool()>& done, int limit = 5000)
    {
        for (int i = 0; i < limit && !done(); ++i)
            if (!Frame())
                return false;
        return done();
    }

    // Blits of this sheet rectangle in the logged frame.
    int Count(const SurfaceRect& rect) const
    {
        int n = 0;
        for (const BlitRecord& b : blits_)
            n += b.rect == rect;
        return n;
    }

    // The particles a text makes, the list left as it was.
    static int WordSize(const char* text)
    {
        const int kept = game.view.particleCount;
        game.view.particleCount = 0;
        BuildParticleText(text);
        const int size = game.view.particleCount;
        game.view.particleCount = kept;
        return size;
    }

    bool ShowsCentred(int y, const char* text, int color)
    {
        return Shows([=] { DrawCentredText(y, text, color); });
    }

    // The ranking screen's row of place k as it draws it, in `color`.
    bool ShowsRankingRow(int k, const char* time, const char* name, const char* date, int color)
    {
        char rank[16];
        std::snprintf(rank, sizeof rank, "%2.2d", k + 1);
        const int y = 256 + 16 * k;
        return Shows([&] {
            DrawText(90, y, rank, color);
            DrawText(144, y, time, color);
            DrawText(272, y, name, color);
            DrawText(384, y, date, color);
        });
    }
    bool ShowsRankingRow(int k, const RankEntry& entry, int color)
    {
        char time[kTimeTextSize], date[kDateTextSize];
        FormatTime(entry.timeMs, time, sizeof time);
        FormatDate(entry, date, sizeof date);
        return ShowsRankingRow(k, time, entry.name, date, color);
    }

    FrameRate rate_ = kAt60;
    size_t next_ = 0;
};
