/*
 * Builds the wedge oblique-shock calculator: its menu, the two entries of each option, and the
 * screens that show one solution or a weak and a strong one. Each WedgeOption makes its first
 * entry from k and its second from k and the first value, so the second entry's range can depend
 * on the first value; askEntry repeats an entry until a value is accepted or a refusal starts the
 * option again. runWedgeOption draws the option's screen, asks both entries, calls the option's
 * solver, and turns a failed status into a message that either re-asks the second value or
 * restarts the option. A solved result stores its normal-shock components in the shared working
 * state and shows its values, numbered between startResults and captureResults.
 * wedgeObliqueCalculator registers every option as a key, next to the menu and the nomenclature
 * screen.
 */
#include "flow2d/oblique_shock_screens.hpp"

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "console/number_format.hpp"
#include "flow1d/normal_shock.hpp"
#include "flow2d/oblique_shock.hpp"
#include "services/result_box.hpp"
#include "services/results.hpp"
#include "services/value_entry.hpp"
#include "shell/nomenclature.hpp"
#include "shell/screen.hpp"

namespace ventaro {
namespace {

// Every screen, hint and prompt in this calculator is drawn in this one colour pair; only the
// menu's last three keys and the result headings use other pairs.
constexpr int kPair = kPairWedge;
constexpr std::string_view kTitle = " Wedge Oblique Shock Function Calculator";
constexpr int kMenuWidth = 72;
// Box widths of the menu, the single-result screen and the two-column result screen; the strong
// column's cells start at column 39, one past the divider.
constexpr int kSingleWidth = 75;
constexpr int kPairWidth = 76;
constexpr int kPairDivider = 38;

// The shock angle sigma and the wedge angle delta, one code-page 437 character each.
const std::string kSigmaText(1, cp437::kSigma);
const std::string kDeltaText(1, cp437::kDelta);

// Refusals of values the range allows but single precision cannot carry through the shock.
constexpr std::string_view kTooLarge = "M1 is too large for single precision";
// kTooLarge is only given for an M1 above 1 that upstreamMachEntry refuses; failureOf gives
// kNoSolution for every status it has no message of its own for.
constexpr std::string_view kNoSolution = "No solution in single precision for these values";

// Every number in a hint, message or heading line goes through formatNumber here.
std::string number(float value) {
  return formatNumber(value);
}

// ---- Menu ----

MenuLayout menuLayout() {
  const std::string sigma = kSigmaText;
  const std::string delta = kDeltaText;
  // Options 1 to 9 fill the left column, and T to Z the right one, followed by the calculator,
  // exit and nomenclature keys; the last row has an empty left text.
  const std::vector<TwoColumnEntry> entries = {
      {"1. M1, " + sigma + " given ", "T. " + sigma + ", " + delta + " given", kPair},
      {"2. M1, " + delta + " given", "U. " + sigma + ", p2/p1 given", kPair},
      {"3. M1, p2/p1 given", "V. " + sigma + ", Po2/Po1 given", kPair},
      {"4. M1, Po2/Po1 given", "W. " + sigma + ", T2/T1 given", kPair},
      {"5. M1, T2/T1 given", "X. p2/p1, " + delta + " given", kPair},
      {"6. M1, rho2/rho1 given", "Y. Po2/Po1, " + delta + " given", kPair},
      {"7. M2, p2/p1 given", "Z. T2/T1, " + delta + " given", kPair},
      {"8. M2, Po2/Po1 given", "C. Arithmetic Calculator", kPairCalculator},
      {"9. M2, T2/T1 given", "E. Exit to Main Menu", kPairExit},
      {"", "L. List Nomenclature", kPairMain},
  };
  MenuLayout layout;
  layout.bannerBlanks = 11;
  layout.bannerTitle = std::string(kTitle);
  layout.unitsLine = false;
  layout.emptyLinesAfterHeader = 1;
  layout.width = kMenuWidth;
  layout.boxTitle = "                       OBLIQUE SHOCK FUNCTIONS";
  addTwoColumnRows(layout, 10, 40, entries);
  return layout;
}

// ---- The two entries of an option ----

// What an entry does with a refused value, after its message (and key) if any.
enum class OnRefusal {
  redraw,         // the option starts again from its first screen
  reask,          // a blank line, then the prompt again
  reaskWithHint,  // a blank line, the range text again, then the prompt
  promptAgain,    // the prompt again at once
};

// One prompt of an option. askEntry returns only a value that `accepts` approves, so every range
// rule of an option lives in this function and the solvers get nothing outside it.
struct WedgeEntry {
  std::string hint;  // the range text, in yellow on red; none when empty
  // Used by option 6 only: a line end between the hint and the first prompt.
  bool blankAfterHint = false;
  std::string prompt;
  std::function<bool(float)> accepts;
  // The message a refused value gets (none when it returns an empty text), and whether a key
  // is awaited after it.
  std::function<std::string(float)> message;
  // Only takes effect when a message was actually printed; an entry without a message never waits
  // for a key.
  bool keyAfterMessage = false;
  // Entries that leave this default start the whole option again after any refusal.
  OnRefusal onRefusal = OnRefusal::redraw;
};

// What askEntry returns: with `restart` set, `value` is 0 and means nothing; the caller must start
// the option again.
struct Entered {
  bool restart = false;
  float value = 0.0f;
};

// An empty hint writes nothing, not even the blank line, so the entries of T and the first entries
// of X to Z show only their prompt.
void writeHint(Console& console, const WorkingState& state, const WedgeEntry& entry) {
  if (entry.hint.empty()) return;
  hintLine(console, state.colours, kPair, entry.hint);
  if (entry.blankAfterHint) console.lineEnd();
}

// Asks an entry on the current screen until a value is accepted (or a refusal starts the
// option again).
Entered askEntry(Console& console, const WorkingState& state, const WedgeEntry& entry) {
  // The hint is written once before the loop; after a refusal only reaskWithHint writes it again.
  writeHint(console, state, entry);
  for (;;) {
    usePair(console, state.colours, kPair);
    console.print(entry.prompt);
    const float value = enterValue(console, state.memories);
    if (entry.accepts(value)) return {false, value};
    // An entry without a message function prints nothing on refusal, just like one whose function
    // returns an empty text; neither waits for a key.
    const std::string text = entry.message ? entry.message(value) : std::string();
    if (!text.empty()) {
      console.printLine(text);
      if (entry.keyAfterMessage) console.readKey();
    }
    // Every case except redraw goes round the loop and reads a new value on the same screen, below
    // what is already printed.
    switch (entry.onRefusal) {
      case OnRefusal::redraw:
        return {true, 0.0f};
      case OnRefusal::reask:
        console.lineEnd();
        break;
      case OnRefusal::reaskWithHint:
        console.lineEnd();
        writeHint(console, state, entry);
        break;
      case OnRefusal::promptAgain:
        break;
    }
  }
}

// The normal shock of an upstream Mach number stays inside single precision (its ratios bound
// those of every oblique shock on that flow).
bool finiteNormalShock(float k, float M1) {
  // The normal shock at M1 bounds every oblique shock on that flow, so if all its ratios and its
  // entropy rise are finite, then every value option 1 to 6 can produce is finite too. Any
  // infinite or NaN value refuses M1.
  const NormalShockRatios r = normalShockRelations(k, M1);
  for (float v : {r.My, r.temperatureRatio, r.pressureRatio, r.stagnationPressureRatio,
                  r.densityRatio, r.velocityRatio}) {
    if (!std::isfinite(v)) return false;
  }
  // The product (M1 - 1)(M1 + 1) equals M1² - 1 without the cancellation of subtracting 1 from M1²
  // near M1 = 1; for M1 = 3 it is 2 × 4 = 8.
  return std::isfinite(normalShockEntropyRiseOfExcess(k, (M1 - 1.0f) * (M1 + 1.0f)));
}

// ---- First entries ----

// M1 (options 1 to 6). Options 1 to 3 draw the screen again on a refusal; 4 to 6 say why and
// wait for a key first. Options 4 and 6 state their range as "Mach Number must be positive.".
WedgeEntry upstreamMachEntry(float k, bool positiveHint, bool explained) {
  // positiveHint only changes the range text, and explained only changes what a value at or below
  // 1 gets. An M1 above 1 that is refused is always one whose normal shock overflows, and it gets
  // kTooLarge and a key. M1 = 0.8 redraws the screen silently in options 1 to 3, but options 4 to
  // 6 first say "M1 must be greater than 1" and wait for a key.
  WedgeEntry entry;
  entry.hint = positiveHint ? "Mach Number must be positive." : "M1 must be greater than 1";
  entry.prompt = "M1 --------------- =";
  entry.accepts = [k](float M1) { return M1 > 1.0f && finiteNormalShock(k, M1); };
  entry.message = [explained](float M1) {
    if (M1 > 1.0f) return std::string(kTooLarge);
    return explained ? std::string("M1 must be greater than 1") : std::string();
  };
  entry.keyAfterMessage = true;
  entry.onRefusal = OnRefusal::redraw;
  return entry;
}

// M2 (options 7 to 9): above the downstream Mach number of the infinitely strong normal shock.
WedgeEntry downstreamMachEntry(float k) {
  // M2min is the downstream Mach number of the infinitely strong normal shock, the smallest My
  // there is.
  const float M2min = normalShockMinimumMy(k);
  WedgeEntry entry;
  entry.hint = "M2 must be greater than " + number(M2min) + " but may be greater than 1";
  entry.prompt = "M2 --------------- =";
  entry.accepts = [k, M2min](float M2) {
    // The negated comparison also refuses a NaN.
    if (!(M2 > M2min)) return false;
    // An M2 just above M2min belongs to an almost infinitely strong normal shock, so its pressure
    // and temperature bounds can overflow; such an M2 is refused too.
    const NormalShockRatios limits = downstreamMachLimits(k, M2);
    return std::isfinite(limits.pressureRatio) && std::isfinite(limits.temperatureRatio);
  };
  // Every refusal gets the same lower-bound text, including one refused because its bounds
  // overflow.
  entry.message = [M2min](float) { return "M2 must be greater than " + number(M2min); };
  entry.keyAfterMessage = true;
  entry.onRefusal = OnRefusal::redraw;
  return entry;
}

// sigma (options U to W): 15 up to 90 degrees, answered and started again.
WedgeEntry shockAngleEntry() {
  WedgeEntry entry;
  // Accepts 15 ≤ sigma < 90. A sigma at or above 90 gets the "less than 90" text; any other
  // refusal, a NaN included, gets the 15-degree text.
  entry.hint = kSigmaText + " must be in the range of 15 to 90 degrees for reasonable results";
  entry.prompt = kSigmaText + " in degrees -------------- =";
  entry.accepts = [](float sigma) { return sigma >= 15.0f && sigma < 90.0f; };
  entry.message = [](float sigma) {
    if (sigma >= 90.0f) return kSigmaText + " must be less than 90 degrees";
    return kSigmaText + " must be greater than 15 degrees for a reasonable mach no.";
  };
  entry.keyAfterMessage = true;
  entry.onRefusal = OnRefusal::redraw;
  return entry;
}

// ---- Second entries of the ratio options ----

std::string pressureTooLow(float) {
  // Shared by the second entry of U and the first entry of X.
  return "p2/p1 must be greater than 1.";
}

// The deflection given with a ratio (options X to Z): up to the largest the ratio's shock can
// produce. A wedge of no angle (or a negative one) carries no attached shock of this kind: its
// weak solution would need an infinite M1.
WedgeEntry deflectionForRatioEntry(float deltaMax) {
  // Accepts 0 < delta ≤ deltaMax. Only a delta of 0 or less gets a message; a delta above the
  // maximum gets no text, only a blank line and the hint with the maximum again. No key is awaited
  // after either.
  WedgeEntry entry;
  entry.hint = "The maximum value of " + kDeltaText + " is " + number(deltaMax);
  entry.prompt = kDeltaText + " in degrees --------------- =";
  entry.accepts = [deltaMax](float delta) { return delta > 0.0f && delta <= deltaMax; };
  entry.message = [](float delta) {
    return delta > 0.0f ? std::string() : kDeltaText + " must be greater than 0";
  };
  entry.onRefusal = OnRefusal::reaskWithHint;
  return entry;
}

// ---- The options ----

struct WedgeOption {
  // `key` is the menu character and the failure key of failureOf. `second` receives the accepted
  // first value, so its range texts and bounds are computed once for that value.
  int key;
  std::function<WedgeEntry(float k)> first;
  std::function<WedgeEntry(float k, float first)> second;
  std::function<ObliqueResult(float k, float first, float second)> solve;
};

// The options are registered in this order, so the menu keys map to them as pushed here.
std::vector<WedgeOption> wedgeOptions() {
  using R = ShockRatio;
  std::vector<WedgeOption> options;

  // 1: M1 and sigma, from the Mach angle up to 90 degrees.
  options.push_back(
      {'1', [](float k) { return upstreamMachEntry(k, false, false); },
       [](float, float M1) {
         // Its hint names the range from the Mach angle of M1 up to 90 degrees. For M1 = 2, mu =
         // asin(0.5) = 30, so 30 ≤ sigma < 90 is accepted. There is no message: a refusal writes a
         // blank line, the hint again, and the prompt.
         const float mu = machAngle(M1);
         WedgeEntry entry;
         entry.hint =
             kSigmaText + " must be greater than " + number(mu) + " and less than 90 degrees";
         entry.prompt = kSigmaText + " in degrees --------------- =";
         entry.accepts = [mu](float sigma) { return sigma >= mu && sigma < 90.0f; };
         entry.onRefusal = OnRefusal::reaskWithHint;
         return entry;
       },
       [](float k, float M1, float sigma) { return obliqueFromMachAndShockAngle(k, M1, sigma); }});

  // 2: M1 and delta, up to the largest deflection: the weak and the strong shock.
  options.push_back(
      {'2', [](float k) { return upstreamMachEntry(k, false, false); },
       [](float k, float M1) {
         // delta may be anything from 0 up to delta_max of M1, inclusive at both ends. A negative
         // delta gets a message; one above the maximum gets only a blank line and the prompt
         // again, without the hint.
         const float deltaMax = maximumDeflection(k, M1).deltaMax;
         WedgeEntry entry;
         entry.hint =
             "The maximum " + kDeltaText + " for an attached oblique is " + number(deltaMax);
         entry.prompt = kDeltaText + " in degrees --------------- =";
         entry.accepts = [deltaMax](float delta) { return delta >= 0.0f && delta <= deltaMax; };
         entry.message = [](float delta) {
           return delta < 0.0f ? kDeltaText + "s less than 0 have no meaning" : std::string();
         };
         entry.onRefusal = OnRefusal::reask;
         return entry;
       },
       [](float k, float M1, float delta) { return obliqueFromMachAndDeflection(k, M1, delta); }});

  // 3 to 6: M1 and a ratio, up to that of the normal shock of M1.
  options.push_back(
      {'3', [](float k) { return upstreamMachEntry(k, false, false); },
       [](float k, float M1) {
         // The pressure ratio of the normal shock at M1 is the largest any oblique shock on that
         // flow reaches. For k = 1.4 and M1 = 2 it is 1 + (2.8/2.4) × 3 = 4.5, so 1 ≤ p2/p1 ≤ 4.5
         // is accepted; 1 itself is a Mach wave.
         const float pmax = normalShockRelations(k, M1).pressureRatio;
         WedgeEntry entry;
         entry.hint = "p2/p1 must be in the range of 1 to " + number(pmax);
         entry.prompt = "p2/p1 --------------- =";
         entry.accepts = [pmax](float p) { return p >= 1.0f && p <= pmax; };
         entry.onRefusal = OnRefusal::reask;
         return entry;
       },
       [](float k, float M1, float p) { return obliqueFromMachAndRatio(k, M1, R::pressure, p); }});
  options.push_back({'4', [](float k) { return upstreamMachEntry(k, true, true); },
                     [](float k, float M1) {
                       // The normal shock gives the smallest stagnation-pressure ratio, so the
                       // range is Pomin < P ≤ 1. For k = 1.4 and M1 = 2, Pomin is about 0.7209. A
                       // value above 1 gets the "less than 1" text; any other refusal gets the
                       // lower bound.
                       const float Pomin = normalShockRelations(k, M1).stagnationPressureRatio;
                       WedgeEntry entry;
                       entry.hint =
                           "Po2/Po1 must be greater than " + number(Pomin) + " and less than 1";
                       entry.prompt = "Po2/Po1 --------------- =";
                       entry.accepts = [Pomin](float P) { return P > Pomin && P <= 1.0f; };
                       entry.message = [Pomin](float P) {
                         if (P > 1.0f) return std::string("Po2/Po1 must be less than 1");
                         return "Po2/Po1 must be greater " + number(Pomin);
                       };
                       entry.keyAfterMessage = true;
                       entry.onRefusal = OnRefusal::reask;
                       return entry;
                     },
                     [](float k, float M1, float P) {
                       return obliqueFromMachAndRatio(k, M1, R::stagnationPressure, P);
                     }});
  options.push_back({'5', [](float k) { return upstreamMachEntry(k, false, true); },
                     [](float k, float M1) {
                       // Unlike the other ratios of options 3 to 6, the upper end is excluded:
                       // T2/T1 must be at least 1 and below the normal-shock value, which is
                       // 1.6875 for k = 1.4 and M1 = 2.
                       const float Tmax = normalShockRelations(k, M1).temperatureRatio;
                       WedgeEntry entry;
                       entry.hint = "T2/T1 must be greater than 1 and less than " + number(Tmax);
                       entry.prompt = "T2/T1 --------------- =";
                       entry.accepts = [Tmax](float T) { return T >= 1.0f && T < Tmax; };
                       entry.message = [Tmax](float T) {
                         if (T >= Tmax) return "T2/T1 must be less than " + number(Tmax);
                         return std::string("T2/T1 must be greater than 1.");
                       };
                       entry.onRefusal = OnRefusal::reask;
                       return entry;
                     },
                     [](float k, float M1, float T) {
                       return obliqueFromMachAndRatio(k, M1, R::temperature, T);
                     }});
  options.push_back(
      {'6', [](float k) { return upstreamMachEntry(k, true, true); },
       [](float k, float M1) {
         // For k = 1.4 and M1 = 2, rmax = 2.4 × 4 / (0.4 × 4 + 2) ≈ 2.667. Every refusal prints
         // the same text and asks again at once, without a blank line or the hint.
         const float rmax = normalShockRelations(k, M1).densityRatio;
         WedgeEntry entry;
         entry.hint = "The maximum rho2/rho1 is " + number(rmax);
         entry.blankAfterHint = true;
         entry.prompt = "rho2/rho1  ----------- =";
         entry.accepts = [rmax](float r) { return r >= 1.0f && r <= rmax; };
         entry.message = [rmax](float) {
           return "INVALID INPUT; PLEASE REENTER ( 1 <= roy/rox <= " + number(rmax) + " )";
         };
         entry.onRefusal = OnRefusal::promptAgain;
         return entry;
       },
       [](float k, float M1, float r) { return obliqueFromMachAndRatio(k, M1, R::density, r); }});

  // 7 to 9: M2 and a ratio beyond that of the normal shock whose My is M2 (1 above M2 = 1).
  options.push_back({'7', downstreamMachEntry,
                     [](float k, float M2) {
                       // When M2 ≤ 1 the bound is the ratio of the normal shock whose My is M2;
                       // above M2 = 1 every bound is 1, so any p2/p1 above 1 is accepted. The
                       // bound itself is refused.
                       const float pmin = downstreamMachLimits(k, M2).pressureRatio;
                       WedgeEntry entry;
                       entry.hint = "p2/p1 must be greater than " + number(pmin);
                       entry.prompt = "p2/p1 --------------- =";
                       entry.accepts = [pmin](float p) { return p > pmin; };
                       entry.message = [pmin](float) {
                         return "p2/p1 must be greater than " + number(pmin);
                       };
                       entry.keyAfterMessage = true;
                       entry.onRefusal = OnRefusal::reask;
                       return entry;
                     },
                     [](float k, float M2, float p) {
                       return obliqueFromDownstreamMachAndRatio(k, M2, R::pressure, p);
                     }});
  options.push_back({'8', downstreamMachEntry,
                     [](float k, float M2) {
                       // The upper bound is excluded; above M2 = 1 it is 1, so the range becomes 0
                       // < Po2/Po1 < 1.
                       const float Pomax = downstreamMachLimits(k, M2).stagnationPressureRatio;
                       WedgeEntry entry;
                       entry.hint = "Po2/Po1 must be greater than 0 and less than " + number(Pomax);
                       entry.prompt = "Po2/Po1 --------------- =";
                       entry.accepts = [Pomax](float P) { return P > 0.0f && P < Pomax; };
                       entry.message = [Pomax](float P) {
                         if (P >= Pomax) return "Po2/Po1 must be less than " + number(Pomax);
                         return std::string("Po2/Po1 must be greater than 0");
                       };
                       entry.keyAfterMessage = true;
                       entry.onRefusal = OnRefusal::reask;
                       return entry;
                     },
                     [](float k, float M2, float P) {
                       return obliqueFromDownstreamMachAndRatio(k, M2, R::stagnationPressure, P);
                     }});
  options.push_back(
      {'9', downstreamMachEntry,
       [](float k, float M2) {
         // The ratio has no upper bound, only the strict lower one from downstreamMachLimits.
         const float Tmin = downstreamMachLimits(k, M2).temperatureRatio;
         WedgeEntry entry;
         entry.hint = "T2/T1 must be less than infinity and greater than " + number(Tmin);
         entry.prompt = "T2/T1 --------------- =";
         entry.accepts = [Tmin](float T) { return T > Tmin; };
         entry.message = [Tmin](float) { return "T2/T1 must be greater than " + number(Tmin); };
         entry.keyAfterMessage = true;
         entry.onRefusal = OnRefusal::reask;
         return entry;
       },
       [](float k, float M2, float T) {
         return obliqueFromDownstreamMachAndRatio(k, M2, R::temperature, T);
       }});

  // T: sigma and delta, no range texts.
  options.push_back(
      {'T',
       [](float) {
         // The same range and messages as shockAngleEntry, but with no hint and no key; a refusal
         // asks again on the same screen instead of redrawing it.
         WedgeEntry entry;
         entry.prompt = kSigmaText + " in degrees --------------- =";
         entry.accepts = [](float sigma) { return sigma >= 15.0f && sigma < 90.0f; };
         entry.message = [](float sigma) {
           if (sigma >= 90.0f) return kSigmaText + " must be less than 90 degrees";
           return kSigmaText + " must be greater than 15 degrees for a reasonable mach no.";
         };
         entry.onRefusal = OnRefusal::reask;
         return entry;
       },
       [](float, float sigma) {
         WedgeEntry entry;
         entry.prompt = kDeltaText + " in degrees --------------- =";
         // The solver's range is 0 ≤ delta < sigma; every refusal gets the same text, and a blank
         // line before the prompt.
         entry.accepts = [sigma](float delta) { return delta >= 0.0f && delta < sigma; };
         entry.message = [](float) { return "0 < " + kDeltaText + " < " + kSigmaText; };
         entry.onRefusal = OnRefusal::reask;
         return entry;
       },
       [](float k, float sigma, float delta) { return obliqueFromAngles(k, sigma, delta); }});

  // U to W: sigma and a ratio.
  options.push_back({'U', [](float) { return shockAngleEntry(); },
                     [](float, float) {
                       // The range is fixed, whatever sigma is. A ratio that no upstream Mach
                       // number can give at this sigma comes back from the solver as
                       // noUpstreamMach, and failureOf then has the ratio asked again.
                       WedgeEntry entry;
                       entry.hint = "p2/p1 must be greater than 1";
                       entry.prompt = "p2/p1 --------------- =";
                       entry.accepts = [](float p) { return p >= 1.0f; };
                       entry.message = pressureTooLow;
                       entry.onRefusal = OnRefusal::reaskWithHint;
                       return entry;
                     },
                     [](float k, float sigma, float p) {
                       return obliqueFromShockAngleAndRatio(k, sigma, R::pressure, p);
                     }});
  options.push_back({'V', [](float) { return shockAngleEntry(); },
                     [](float, float) {
                       WedgeEntry entry;
                       entry.hint = "Po2/Po1 must be greater than 0 and less than 1";
                       entry.prompt = "Po2/Po1 --------------- =";
                       // A value above 1 gets the "less than 1." text, and anything else refused
                       // gets the lower bound; a key is awaited, then the hint is shown again.
                       entry.accepts = [](float P) { return P > 0.0f && P <= 1.0f; };
                       entry.message = [](float P) {
                         return std::string(P > 1.0f ? "Po2/Po1 must be less than 1."
                                                     : "Po2/Po1 must be greater than 0");
                       };
                       entry.keyAfterMessage = true;
                       entry.onRefusal = OnRefusal::reaskWithHint;
                       return entry;
                     },
                     [](float k, float sigma, float P) {
                       return obliqueFromShockAngleAndRatio(k, sigma, R::stagnationPressure, P);
                     }});
  options.push_back({'W', [](float) { return shockAngleEntry(); },
                     [](float, float) {
                       WedgeEntry entry;
                       entry.hint = "T2/T1 must be greater than 1";
                       entry.prompt = "T2/T1 --------------- =";
                       // Every refused value gets the same text, with no key; the hint is shown
                       // again before the prompt.
                       entry.accepts = [](float T) { return T >= 1.0f; };
                       entry.message = [](float) {
                         return std::string("T2/T1 must be greater than 1");
                       };
                       entry.onRefusal = OnRefusal::reaskWithHint;
                       return entry;
                     },
                     [](float k, float sigma, float T) {
                       return obliqueFromShockAngleAndRatio(k, sigma, R::temperature, T);
                     }});

  // X to Z: a ratio and delta: the weak and the strong shock. A ratio of exactly 1 is no shock
  // at all (its largest deflection is 0, and no wedge angle could then be accepted), so it is
  // refused with the message for a ratio on the wrong side of 1.
  const auto deflectionEntry = [](R ratio) {
    // Builds the delta entry of X to Z: the given ratio becomes the upstream Mach number of the
    // normal shock, Mx, and the largest deflection that Mx can produce bounds delta. Only the Mach
    // number of the solution is used.
    return [ratio](float k, float value) {
      const MachSolution normal = normalMachFromRatio(k, ratio, value);
      return deflectionForRatioEntry(maximumDeflectionForNormalMach(k, normal.M));
    };
  };
  // Binds the ratio kind, so the solver lambda has the three-value shape WedgeOption expects.
  const auto ratioAndDeflection = [](R ratio) {
    return [ratio](float k, float value, float delta) {
      return obliqueFromRatioAndDeflection(k, ratio, value, delta);
    };
  };
  options.push_back({'X',
                     [](float) {
                       WedgeEntry entry;
                       entry.prompt = "p2/p1 --------------- =";
                       // Accepts 1 < p2/p1 ≤ 20. A value above 20 gets its own text; any other
                       // refusal, 1 included, gets pressureTooLow.
                       entry.accepts = [](float p) { return p > 1.0f && p <= 20.0f; };
                       entry.message = [](float p) {
                         if (p > 20.0f)
                           return std::string("p2/p1 must be less than 20 for a reasonable result");
                         return pressureTooLow(p);
                       };
                       entry.onRefusal = OnRefusal::reask;
                       return entry;
                     },
                     deflectionEntry(R::pressure), ratioAndDeflection(R::pressure)});
  options.push_back({'Y',
                     [](float) {
                       WedgeEntry entry;
                       entry.prompt = "Po2/Po1 --------------- =";
                       // Both ends are excluded: 1 is no shock, and 0 cannot be reached by a
                       // finite shock.
                       entry.accepts = [](float P) { return P > 0.0f && P < 1.0f; };
                       entry.message = [](float P) {
                         return std::string(P >= 1.0f ? "Po2/Po1 must be less than 1"
                                                      : "Po2/Po1 must be greater than 0");
                       };
                       entry.onRefusal = OnRefusal::reask;
                       return entry;
                     },
                     deflectionEntry(R::stagnationPressure),
                     ratioAndDeflection(R::stagnationPressure)});
  // The largest temperature ratio a finite shock reaches in single precision bounds Z.
  options.push_back({'Z',
                     [](float k) {
                       WedgeEntry entry;
                       entry.prompt = "T2/T1 --------------- =";
                       // Besides T > 1, the Mach number the ratio inverts to must be finite; a
                       // T2/T1 too large for a finite Mx in single precision is refused with the
                       // precision text.
                       entry.accepts = [k](float T) {
                         return T > 1.0f &&
                                std::isfinite(normalMachFromRatio(k, R::temperature, T).M);
                       };
                       entry.message = [](float T) {
                         return std::string(T > 1.0f ? "T2/T1 is too large for single precision"
                                                     : "T2/T1 must be greater than 1");
                       };
                       entry.onRefusal = OnRefusal::reask;
                       return entry;
                     },
                     deflectionEntry(R::temperature), ratioAndDeflection(R::temperature)});
  return options;
}

// ---- Result screens ----

// The lines above both result boxes: the banner, the gas with the working k, and the units of
// the angles.
void resultHead(Console& console, const WorkingState& state, int blanks) {
  // Clears the window and writes the banner after `blanks` blank lines, then the gas description
  // with the k in use, and a line saying the angles are in degrees.
  usePair(console, state.colours, kPair);
  console.clearWindow();
  menuBanner(console, state.colours, kPair, blanks, kTitle);
  console.lineEnd();
  console.printLine(state.gas.description1 + "  k = " + number(state.workingK));
  console.printLine(std::string(23, ' ') + kDeltaText + " and " + kSigmaText + " are in degrees");
}

// The nine values of a solution with their texts and memory labels, in the order of the
// result list.
struct SolutionItem {
  float value;
  std::string label;
};

// The order here is relied on by both result screens: showSingleSolution reads items 0 to 3 in its
// left column and 4 to 8 in its right one.
std::vector<SolutionItem> itemsOf(const ObliqueSolution& s) {
  return {{s.M1, "M1"},
          {s.M2, "M2"},
          {s.temperatureRatio, "T2/"},
          {s.pressureRatio, "p2/"},
          {s.stagnationPressureRatio, "Po2/"},
          {s.densityRatio, "rho2/"},
          {s.delta, kDeltaText},
          {s.sigma, kSigmaText},
          {s.entropyChange, "ds"}};
}

void showSingleSolution(Console& console, WorkingState& state, const ObliqueSolution& solution,
                        bool strong) {
  const ColourScheme& colours = state.colours;
  resultHead(console, state, 12);
  boxTop(console, kSingleWidth);
  boxTitleRow(console, colours, kPair, kSingleWidth, 2,
              "                     OBLIQUE SHOCK FUNCTIONS");
  boxTextRow(console, kSingleWidth, 2, "");
  boxRowStart(console);
  console.tab(28);
  // The strength heading is drawn in the main pair's foreground on this calculator's background;
  // the colour pair is restored before the row is closed.
  console.setColour(colours.pair(kPairMain).foreground, colours.pair(kPair).background);
  // A single solution is labelled "Strong Oblique" or "Weak Oblique" from isStrongShock in
  // runWedgeOption.
  console.print(strong ? "Strong Oblique" : "Weak Oblique");
  usePair(console, colours, kPair);
  boxRowEnd(console, kSingleWidth);
  boxTextRow(console, kSingleWidth, 2, "");

  const std::vector<SolutionItem> items = itemsOf(solution);
  // Four left texts and an empty fifth, against five right ones. Row r shows item r on the left,
  // numbered r + 1, and item r + 4 on the right, numbered r + 5. Row 0 thus shows M1 (1) and
  // Po2/Po1 (5), and row 4 shows only (s2-s1)/cv (9).
  const std::string left[] = {"  (1)  M1 -------------- =", "  (2)  M2 -------------- =",
                              "  (3)  T2/T1 ----------- =", "  (4)  p2/p1 ----------- =", ""};
  const std::string right[] = {
      " (5)  Po2/Po1 ----------- =", " (6)  rho2/rho1 --------- =",
      " (7)  " + kDeltaText + " ----------------- =",
      " (8)  " + kSigmaText + " ----------------- =", " (9)  (s2-s1)/cv -------- ="};
  // Both result screens call startResults before they show any numbered value and captureResults
  // after the box is closed.
  startResults(state);
  for (int row = 0; row < 5; ++row) {
    boxRowStart(console);
    if (!left[row].empty()) {
      console.print(left[row]);
      const SolutionItem& item = items[static_cast<std::size_t>(row)];
      showResult(console, state, row + 1, item.value, item.label);
    }
    columnAt(console, 36);
    console.print(right[row]);
    const SolutionItem& item = items[static_cast<std::size_t>(row + 4)];
    showResult(console, state, row + 5, item.value, item.label);
    boxRowEnd(console, kSingleWidth);
  }
  boxBottom(console, kSingleWidth);
  captureResults(console, state);
}

void showTwoSolutions(Console& console, WorkingState& state, const ObliqueSolution& weak,
                      const ObliqueSolution& strong) {
  const ColourScheme& colours = state.colours;
  resultHead(console, state, 11);
  console.lineEnd();
  const int headingForeground = colours.pair(kPairMain).foreground;
  const int headingBackground = colours.pair(kPair).background;
  ResultBox box;
  box.width = kPairWidth;
  box.divider = kPairDivider;
  box.title = "                     OBLIQUE SHOCK FUNCTIONS";
  box.headings = {{2, "         Weak Oblique", headingForeground, headingBackground},
                  {39, "        Strong Oblique", headingForeground, headingBackground}};
  const std::string texts[] = {"M1 -------------- =",
                               "M2 -------------- =",
                               "T2/T1 ----------- =",
                               "p2/p1 ----------- =",
                               "Po2/Po1 --------- =",
                               "rho2/rho1 ------- =",
                               kDeltaText + " --------------- =",
                               kSigmaText + " --------------- =",
                               "(s2-s1)/cv ------ ="};
  const std::vector<SolutionItem> left = itemsOf(weak);
  const std::vector<SolutionItem> right = itemsOf(strong);
  // Each of the nine rows shows a value of the weak shock numbered 1 to 9 at column 0, and the
  // same value of the strong shock numbered 10 to 18 at column 39; row 0 holds (1) M1 and (10) M1.
  for (std::size_t i = 0; i < left.size(); ++i) {
    const int leftItem = static_cast<int>(i) + 1;
    const int rightItem = leftItem + 9;
    ResultCell leftCell{0,        " (" + std::to_string(leftItem) + ") " + texts[i],
                        true,     left[i].value,
                        leftItem, left[i].label,
                        0};
    std::string rightNumber = "(" + std::to_string(rightItem) + ")";
    ResultCell rightCell{
        39, rightNumber + "  " + texts[i], true, right[i].value, rightItem, right[i].label, 0};
    box.rows.push_back({leftCell, rightCell});
  }
  drawResultBox(console, state, kPair, box);
  captureResults(console, state);
}

// ---- Running an option ----

// A result that is not a solution: its message, and whether the option starts again (or the
// second value is asked again).
struct Failure {
  std::string text;
  bool restart = false;
};

// Maps a failed status to its message and to whether the option restarts (true) or the second
// value is asked again (false).
Failure failureOf(int key, ObliqueStatus status) {
  switch (status) {
    // Option 2 re-asks delta; every other option restarts.
    case ObliqueStatus::detached:
      // Not reached from the accepted ranges (they use the same largest deflection).
      if (key == '2') return {"Two solutions do not exist", false};
      return {"No real solution", true};
    case ObliqueStatus::noUpstreamMach:
      // The second value is asked again, with the first one kept.
      return {"No upstream Mach number gives these angles", false};
    case ObliqueStatus::solved:
    case ObliqueStatus::outOfRange:
    case ObliqueStatus::notSolved:
      break;
  }
  // outOfRange and notSolved, and solved, which runWedgeOption never passes, all end here:
  // kNoSolution and a restart.
  return {std::string(kNoSolution), true};
}

void runWedgeOption(Console& console, WorkingState& state, const WedgeOption& option) {
  // The working k is reset to the gas's k every time an option runs; resultHead shows this value.
  state.workingK = state.gas.k;
  const float k = state.workingK;
  for (;;) {
    // The option's screen: the menu's banner without its leading blanks, then a blank line.
    usePair(console, state.colours, kPair);
    console.clearWindow();
    menuBanner(console, state.colours, kPair, 0, kTitle);
    console.lineEnd();
    // The first entry is built anew on every pass, so a restart shows its hint again on a fresh
    // screen.
    const Entered first = askEntry(console, state, option.first(k));
    if (first.restart) continue;
    // Built once for this first value and reused for every re-ask of the second value.
    const WedgeEntry second = option.second(k, first.value);
    bool restart = false;
    while (!restart) {
      const Entered given = askEntry(console, state, second);
      if (given.restart) break;
      const ObliqueResult result = option.solve(k, first.value, given.value);
      if (result.status == ObliqueStatus::solved) {
        // The shared shock record keeps the normal components of the last shock solved.
        if (result.count == 2) {
          state.normalShock = result.strong.normal;
          showTwoSolutions(console, state, result.weak.solution, result.strong.solution);
        } else {
          state.normalShock = result.weak.normal;
          const ObliqueSolution& s = result.weak.solution;
          // Options 1, T and U to W can yield either kind, so the heading is decided from M1 and
          // sigma of the solution itself.
          showSingleSolution(console, state, s, isStrongShock(k, s.M1, s.sigma));
        }
        // A solved result ends the option once its screen is shown.
        return;
      }
      const Failure failure = failureOf(option.key, result.status);
      console.printLine(failure.text);
      console.readKey();
      // After the message and a key, either the inner loop ends and the option starts over from
      // its first entry, or a line end precedes the second prompt again.
      restart = failure.restart;
      if (!restart) console.lineEnd();
    }
  }
}

// ---- Nomenclature ----

NomenclatureScreen nomenclature() {
  return {kPair,
          0,
          std::string(kTitle),
          IntroColour::mainPairForeground,
          {"The wedge oblique shock function calculator models 2-D, adiabatic,",
           "supersonic, steady flow of a perfect gas over a wedge.  Properties",
           "across the oblique are identical with those across a normal shock which",
           "has an Mx equal to the component of M1 normal to the oblique shock."},
          {
              {"sub scripts", ""},
              {"1 - upstream of the oblique shock", ""},
              {"2 - downstream of the oblique shock", ""},
              {"o - isentropic stagnation state", ""},
              {"", ""},
              {"M = V/a = Mach Number", "rho = density"},
              {"p or P = Pressure", "T = Temperature"},
              {kSigmaText + " = oblique shock angle", kDeltaText + " = wedge angle"},
              {"s = entropy", "cv = specific heat at const. V"},
          },
          1};
}

}  // namespace

CalculatorDescription wedgeObliqueCalculator() {
  CalculatorDescription calculator;
  calculator.pair = kPair;
  calculator.menu = menuLayout();
  // Every option asks two values on one screen, so each runs as a key of its own.
  for (const WedgeOption& option : wedgeOptions()) {
    calculator.keys.push_back({option.key, [option](Console& console, WorkingState& state) {
                                 runWedgeOption(console, state, option);
                               }});
  }
  calculator.nomenclature = nomenclature();
  return calculator;
}

void runWedgeObliqueCalculator(Console& console, WorkingState& state) {
  // The description, with its menu, keys and nomenclature, is built anew for each call.
  runCalculator(console, state, wedgeObliqueCalculator());
}

}  // namespace ventaro
