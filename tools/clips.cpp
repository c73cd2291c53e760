// The game's five sound clips, synthesised: two knocks of the ball, the menu tick and the
// phrases for a won and a lost point. Every clip is normalised to a fixed peak well below
// full scale and faded in and out, so it starts and ends on silence without a click.
#include "tools/clips.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/data_files.h"
#include "tools/noise.h"
#include "tools/wav_writer.h"

namespace {

using Signal = std::vector<double>;

Signal Silence(double seconds) {
    return Signal(static_cast<std::size_t>(std::lround(seconds * kSampleRate)), 0.0);
}

// A struck mode of a body: a sine that starts at `start` seconds and dies away with time
// constant `decay`; `glide` bends its pitch down by that share over the first 20 ms.
void AddMode(Signal& s, double start, double frequency, double amplitude, double decay,
             double glide = 0.0) {
    double phase = 0.0;
    for (std::size_t i = static_cast<std::size_t>(std::lround(start * kSampleRate)); i < s.size();
         ++i) {
        double t = static_cast<double>(i) / kSampleRate - start;
        double f = frequency * (1.0 - glide * (1.0 - std::exp(-t / 0.02)));
        phase += 2.0 * std::numbers::pi * f / kSampleRate;
        s[i] += amplitude * std::exp(-t / decay) * std::sin(phase);
    }
}

// The contact itself: a burst of noise a few milliseconds long, smoothed by a one-pole
// low-pass whose `smoothing` (0..1) sets how dull it sounds.
void AddClick(Signal& s, double amplitude, double decay, double smoothing, std::uint32_t seed) {
    double low = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double white = 2.0 * HashUnit(seed, static_cast<std::uint32_t>(i)) - 1.0;
        low += (1.0 - smoothing) * (white - low);
        s[i] += amplitude * std::exp(-t / decay) * low;
    }
}

// A bell-like note: partials at whole multiples of `frequency`, a 6 ms attack, and higher
// partials dying away sooner than the fundamental.
void AddNote(Signal& s, double start, double frequency, double amplitude, double decay,
             const std::vector<double>& partials) {
    std::size_t first = static_cast<std::size_t>(std::lround(start * kSampleRate));
    for (std::size_t i = first; i < s.size(); ++i) {
        double t = static_cast<double>(i - first) / kSampleRate;
        double attack = std::min(1.0, t / 0.006);
        double sum = 0.0;
        for (std::size_t k = 0; k < partials.size(); ++k) {
            double n = static_cast<double>(k + 1);
            sum += partials[k] * std::exp(-t * n / decay) *
                   std::sin(2.0 * std::numbers::pi * frequency * n * t);
        }
        s[i] += amplitude * attack * sum;
    }
}

// Fades the clip in and out over raised-cosine ramps, so the first and the last sample are
// exactly zero, then scales it to `peak` of full scale.
std::vector<std::int16_t> Finish(Signal s, double peak, double fadeIn, double fadeOut) {
    const double n = static_cast<double>(s.size());
    const double inSamples = fadeIn * kSampleRate;
    const double outSamples = fadeOut * kSampleRate;
    double most = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double fromStart = static_cast<double>(i) / inSamples;
        double fromEnd = (n - 1.0 - static_cast<double>(i)) / outSamples;
        double ramp = std::min({1.0, fromStart, fromEnd});
        s[i] *= 0.5 - 0.5 * std::cos(ramp * std::numbers::pi);
        most = std::max(most, std::abs(s[i]));
    }
    const double gain = most > 0.0 ? peak * 32767.0 / most : 0.0;
    std::vector<std::int16_t> out(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        out[i] = static_cast<std::int16_t>(std::lround(s[i] * gain));
    }
    return out;
}

// A table-tennis ball on a wooden paddle: low hollow modes with a dull contact.
std::vector<std::int16_t> PaddleHit() {
    Signal s = Silence(0.12);
    AddClick(s, 0.5, 0.0015, 0.6, 1001u);
    AddMode(s, 0.0, 470.0, 1.0, 0.022, 0.06);
    AddMode(s, 0.0, 1210.0, 0.45, 0.011, 0.04);
    AddMode(s, 0.0, 2630.0, 0.18, 0.005);
    return Finish(s, 0.5, 0.0008, 0.02);
}

// The ball on the tunnel's wall: harder and brighter, shorter.
std::vector<std::int16_t> WallKnock() {
    Signal s = Silence(0.08);
    AddClick(s, 0.8, 0.001, 0.3, 2002u);
    AddMode(s, 0.0, 890.0, 1.0, 0.012, 0.03);
    AddMode(s, 0.0, 2150.0, 0.6, 0.007);
    AddMode(s, 0.0, 3980.0, 0.3, 0.004);
    return Finish(s, 0.45, 0.0005, 0.015);
}

// The menu's highlight moving: a soft, short, high tick.
std::vector<std::int16_t> MenuTick() {
    Signal s = Silence(0.04);
    AddMode(s, 0.0, 1760.0, 1.0, 0.006);
    AddMode(s, 0.0, 3520.0, 0.25, 0.003);
    return Finish(s, 0.3, 0.001, 0.01);
}

// A won point: C major rising to the octave, the notes left ringing into one another.
std::vector<std::int16_t> WinPhrase() {
    Signal s = Silence(1.1);
    const std::vector<double> bright{1.0, 0.35, 0.18, 0.08};
    const double notes[] = {523.25, 659.26, 783.99, 1046.50};
    for (int i = 0; i < 4; ++i) {
        double decay = i == 3 ? 0.45 : 0.3;
        AddNote(s, 0.13 * i, notes[i], i == 3 ? 1.0 : 0.8, decay, bright);
    }
    return Finish(s, 0.45, 0.002, 0.12);
}

// A lost point: a minor triad falling, in a darker voice, the last note longest.
std::vector<std::int16_t> LosePhrase() {
    Signal s = Silence(1.15);
    const std::vector<double> soft{1.0, 0.0, 0.12, 0.0, 0.04};
    const double notes[] = {392.00, 311.13, 261.63};
    for (int i = 0; i < 3; ++i) {
        double decay = i == 2 ? 0.55 : 0.3;
        AddNote(s, 0.24 * i, notes[i], 1.0, decay, soft);
    }
    return Finish(s, 0.45, 0.002, 0.15);
}

}  // namespace

std::vector<NamedClip> SynthesiseClips() {
    return {
        {ClipFileName(Clip::Return), PaddleHit()},     {ClipFileName(Clip::Wall), WallKnock()},
        {ClipFileName(Clip::MenuMove), MenuTick()},    {ClipFileName(Clip::PointWon), WinPhrase()},
        {ClipFileName(Clip::PointLost), LosePhrase()},
    };
}
