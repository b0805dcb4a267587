#include "flow2d/conical_shock_screens.hpp"

#include <array>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "console/number_format.hpp"
#include "services/results.hpp"
#include "services/rounding.hpp"
#include "services/value_entry.hpp"
#include "shell/nomenclature.hpp"
#include "shell/screen.hpp"
#include "tables/table_writer.hpp"

namespace ventaro {
namespace {

constexpr int kPair = kPairConical;
constexpr std::string_view kTitle = " Conical Shock Function Calculator";
// Explanations and the file entries are in colour 1 on the calculator's background.
constexpr int kBlue = 1;
// The result screen shows four significant figures until the calculator is left.
constexpr int kProfileFigures = 4;
constexpr int kUsualFigures = 5;

const std::string kDelta(1, cp437::kDelta);
const std::string kSigma(1, cp437::kSigma);
const std::string kTheta(1, cp437::kTheta);
const std::string kBeta(1, cp437::kBeta);

// ---- Menu ----

enum class Ink {
  pair,       // the calculator's pair
  blue,       // colour 1 on the calculator's background
  title,      // bright white on the calculator's background
  exitEntry,  // the pair of the exit entries
};

struct MenuLine {
  int column;
  std::string text;
  Ink ink;
};

// The menu below the header lines; an empty text is an empty line.
const std::vector<MenuLine>& menuLines() {
  static const std::vector<MenuLine> lines = {
      {1, "", Ink::pair},
      {1, "                       CONICAL SHOCK FUNCTIONS", Ink::title},
      {1, "", Ink::pair},
      {1, "", Ink::pair},
      {1, "This routine numerically approximates the solution to the constitutive ", Ink::blue},
      {1, "non-linear differential equation and does so in an iterative fashion to", Ink::blue},
      {1, "satisfy the boundary conditions at the cone surface and the shock.", Ink::blue},
      {1, "", Ink::pair},
      {10, "1. Given M1 and " + kDelta + " calculate properties", Ink::pair},
      {10, "2. Given M1 and " + kSigma + " calculate properties", Ink::pair},
      {10, "F. Calculate Properties Display and Save in a File", Ink::blue},
      {10, "L. List Nomenclature", Ink::blue},
      {10, "E. Return to main menu", Ink::exitEntry},
  };
  return lines;
}

void useInk(Console& console, const ColourScheme& colours, Ink ink) {
  const int background = colours.pair(kPair).background;
  switch (ink) {
    case Ink::pair:
      usePair(console, colours, kPair);
      break;
    case Ink::blue:
      console.setColour(kBlue, background);
      break;
    case Ink::title:
      console.setColour(kTitleForeground, background);
      break;
    case Ink::exitEntry:
      usePair(console, colours, kPairExit);
      break;
  }
}

// Draws the menu and reads one key, as typed (the menu tells upper from lower case).
int menuKey(Console& console, const WorkingState& state) {
  const ColourScheme& colours = state.colours;
  usePair(console, colours, kPair);
  console.clearWindow();
  menuBanner(console, colours, kPair, 11, kTitle);
  console.lineEnd();
  console.tab(5);
  console.printLine(state.gas.description1);
  console.tab(5);
  console.printLine(state.gas.description2);
  for (const MenuLine& line : menuLines()) {
    useInk(console, colours, line.ink);
    console.tab(line.column);
    console.print(line.text);
    usePair(console, colours, kPair);
    console.lineEnd();
  }
  // "Selection please!", all of it blinking.
  const ColourPair& pair = colours.pair(kPair);
  console.setColour((pair.foreground & 15) + 16, pair.background);
  console.print("Selection please!");
  usePair(console, colours, kPair);
  console.lineEnd();
  return console.readKey();
}

// ---- Entry screens ----

// Clears the window and writes the maker's name and the title on row 1, then a blank line.
void titleScreen(Console& console, const WorkingState& state) {
  usePair(console, state.colours, kPair);
  console.clearWindow();
  printMaker(console, state.colours, kPair);
  console.printLine(kTitle);
  console.lineEnd();
}

// A refused value: the message, a blank line, "press any key to continue" and one key.
void refuseAndWait(Console& console, std::string_view message) {
  console.printLine(message);
  console.lineEnd();
  console.print("press any key to continue");
  console.readKey();
}

// The free stream of either option: "M1 --------------- =" with memory recall, until M1 lies
// in the range the solvers take. Every refusal starts the option's screen again.
float askFreeStream(Console& console, const WorkingState& state, bool withHint) {
  for (;;) {
    titleScreen(console, state);
    if (withHint) {
      hintLine(console, state.colours, kPair, "M1 must be greater than 1");
      console.lineEnd();
    }
    console.print("M1 --------------- =");
    const float M1 = enterValue(console, state.memories);
    if (!(M1 > 1.0f)) {
      refuseAndWait(console, "M1 must be greater than 1.");
    } else if (!(M1 <= kConicalLargestMach)) {
      // Beyond this the square of M1 leaves single precision.
      refuseAndWait(console, "M1 must not exceed" + formatNumberInText(kConicalLargestMach) + ".");
    } else {
      return M1;
    }
  }
}

// x rounded toward zero (down) or away from it (up) to `figures` significant figures: a limit
// shown so that every value on the accepted side of the shown number is accepted.
float roundLimit(float x, int figures, bool up) {
  if (x == 0.0f || !std::isfinite(x)) return x;
  const float exponent = std::floor(std::log10(std::fabs(x)));
  const float scale = std::pow(10.0f, static_cast<float>(figures) - exponent - 1.0f);
  const float scaled = x * scale;
  return (up ? std::ceil(scaled) : std::floor(scaled)) / scale;
}

// "Did not converge": the shooting ended without a cone (and nothing was written).
void didNotConverge(Console& console, const WorkingState& state) {
  usePair(console, state.colours, kPair);
  console.clearWindow();
  console.printLine("Did not converge");
  console.lineEnd();
  console.print("press any key to continue");
  console.readKey();
}

// The working screen of one pass of the shooting: the cone angle still missing and the shock
// angle the pass integrated from. The missing angle is known to about 1e-5 degrees, and is
// shown to that.
void showPass(Console& console, const WorkingState& state, const ConicalShootingPass& pass) {
  usePair(console, state.colours, kPair);
  console.clearWindow();
  console.printLine("Working on the solution");
  console.printLine("Solution when deltheta = 0");
  console.locate(10, 1);
  const float missing = std::round(pass.coneError * 1e5f) / 1e5f;
  console.printLine("deltheta = " + formatNumber(missing == 0.0f ? 0.0f : missing));
  console.printLine("theta shock = " + formatForDisplay(pass.shockAngle, state.significantFigures));
  console.refresh();
}

// ---- Result screen ----

constexpr int kBoxWidth = 74;
// The columns of the seven values of a profile row, and the field each may fill before the
// next column (the last before the box's edge).
constexpr std::array<int, 7> kColumns = {4, 15, 25, 35, 45, 55, 65};

int fieldWidth(std::size_t column) {
  const int next = column + 1 < kColumns.size() ? kColumns[column + 1] : kBoxWidth;
  return next - kColumns[column];
}

// A value in the standard number format, rounded to `figures` significant figures, or to fewer
// where that many would not fit the field (a small negative value in exponent form in the last
// column): the text never reaches the next column or the box's edge.
std::string fittedNumber(float value, int figures, int width) {
  std::string text;
  for (int f = figures; f >= 1; --f) {
    text = formatNumberInText(roundForDisplay(value, f));
    if (static_cast<int>(text.size()) <= width) break;
  }
  return text;
}

std::array<float, 7> rowValues(const ConicalProfilePoint& p) {
  return {p.rayAngle, p.M, p.flowDirection, p.pressureRatio, p.temperatureRatio, p.Mr, p.Mt};
}

// One profile row inside the box.
void profileRow(Console& console, const ConicalProfilePoint& point, int figures) {
  boxRowStart(console);
  console.print(conicalProfileRowText(point, figures));
  boxRowEnd(console, kBoxWidth);
}

// Records the first five values of a row (ray angle, M, flow direction, P/Po1, T/To1) as
// results `first` to `first + 4`, rounded as shown.
void recordRow(WorkingState& state, int first, const ConicalProfilePoint& point) {
  const std::array<float, 7> values = rowValues(point);
  const std::array<std::string, 5> labels = {kTheta, "M", kBeta, "p/Po", "T/To"};
  for (int i = 0; i < 5; ++i) {
    ResultList::Item& item = state.results.item(first + i);
    item.value = roundForDisplay(values[static_cast<std::size_t>(i)], state.significantFigures);
    item.label = labels[static_cast<std::size_t>(i)];
  }
}

// The result screen, the file when one was asked for, and the result capture.
void showProfile(Console& console, WorkingState& state, float M1, float k, float coneShown,
                 const ConicalSolution& solution, std::ostream* file, const std::string& name) {
  state.significantFigures = kProfileFigures;
  const int figures = state.significantFigures;
  const ColourScheme& colours = state.colours;
  const ConicalProfile& profile = solution.profile;
  usePair(console, colours, kPair);
  console.clearWindow();
  menuBanner(console, colours, kPair, 13, " Conical Shock Properties ");
  // The given values rounded like the results, so that the line keeps to its row.
  console.printLine("  Freestream Mach No. = " + formatForDisplay(M1, figures) +
                    "  Cone Half Angle, " + kDelta + " =" + formatForDisplay(coneShown, figures) +
                    "  k = " + formatForDisplay(k, figures));
  boxTop(console, kBoxWidth);
  boxRowStart(console);
  columnAt(console, 6);
  console.print(kTheta + "       Mach No.     " + kBeta +
                "        P/Po1     T/To1      Mr       Mt");
  boxRowEnd(console, kBoxWidth);
  boxRowStart(console);
  columnAt(console, 4);
  console.print(" (1)         (2)       (3)       (4)       (5)");
  boxRowEnd(console, kBoxWidth);
  for (int element : conicalProfileRows(profile.count))
    profileRow(console, conicalProfilePoint(profile, k, element), figures);
  boxRowStart(console);
  columnAt(console, 5);
  console.print(" (6)         (7)       (8)       (9)       (10)");
  boxRowEnd(console, kBoxWidth);
  boxBottom(console, kBoxWidth);

  startResults(state);
  recordRow(state, 1, conicalProfilePoint(profile, k, 0));
  recordRow(state, 6, conicalProfilePoint(profile, k, profile.count - 1));
  state.results.length = 10;

  if (file != nullptr) {
    // The whole file in one write, after the screen: a failed write leaves no half table
    // behind unreported.
    const std::string text = conicalResultFile(profile, k);
    file->write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!closeOutputFile(*file)) {
      console.locate(21, 1);
      hintLine(console, colours, kPair, couldNotWriteText(name));
      console.readKey();
      console.locate(21, 1);
      console.print(std::string(Console::kCols - 1, ' '));
    }
  }
  console.setWindow(1, 22);
  captureResults(console, state);
  console.lineEnd();
}

// Every value of every element is a number.
bool finiteProfile(const ConicalProfile& profile, float k) {
  for (int i = 0; i < profile.count; ++i) {
    for (float v : rowValues(conicalProfilePoint(profile, k, i)))
      if (!std::isfinite(v)) return false;
  }
  return profile.count >= 2;
}

// ---- The two options ----

// M1 and the cone angle given. With a file, the profile goes to it as well.
void coneGiven(Console& console, WorkingState& state, float k, std::ostream* file,
               const std::string& name) {
  const float M1 = askFreeStream(console, state, false);
  const ConicalAttachmentLimit limit = conicalAttachmentLimit(M1, k);
  if (!isSolved(limit.status)) {
    didNotConverge(console, state);
    return;
  }
  if (!(limit.maximumCone > kConicalSmallestCone)) {
    // Next to the sonic free stream no cone the solver takes stays attached.
    refuseAndWait(console, "No cone of" + formatNumberInText(kConicalSmallestCone) +
                               " degrees or more carries an attached shock at this M1.");
    return;
  }
  // The largest cone shown rounded down: every angle below the number shown is accepted.
  const float shownMaximum = roundLimit(limit.maximumCone, state.significantFigures, false);
  float cone = 0.0f;
  for (;;) {
    console.lineEnd();
    console.printLine("The estimated maximum " + kDelta + " for an attached shock is " +
                      formatNumber(shownMaximum));
    console.lineEnd();
    cone = console.readNumber("Cone half angle, delta in degrees ----- =", true);
    if (!(cone < limit.maximumCone)) continue;
    if (!(cone >= kConicalSmallestCone)) {
      // A cone of no angle has no shock; thinner cones than this flow as the free stream to
      // every digit shown.
      console.printLine("The cone half angle must be at least" +
                        formatNumberInText(kConicalSmallestCone) + " degrees");
      continue;
    }
    break;
  }
  const ConicalSolution solution = solveConicalShockFromCone(M1, k, cone, limit);
  for (int i = 0; i < solution.passCount; ++i)
    showPass(console, state, solution.passes[static_cast<std::size_t>(i)]);
  if (!isSolved(solution.status) || !finiteProfile(solution.profile, k)) {
    didNotConverge(console, state);
    return;
  }
  showProfile(console, state, M1, k, cone, solution, file, name);
}

// M1 and the shock angle given.
void shockGiven(Console& console, WorkingState& state, float k) {
  const float M1 = askFreeStream(console, state, true);
  const ConicalShockAngleRange range = conicalShockAngleRange(M1);
  // The bounds shown so that every angle between them is accepted.
  const float smallest = roundLimit(range.smallest, kUsualFigures, true);
  if (!(smallest <= range.largest)) {
    refuseAndWait(console, "The Mach angle leaves no shock angle to solve for at this M1.");
    return;
  }
  float shock = 0.0f;
  for (;;) {
    console.print("Shock Wave Angle, " + kSigma + " in degrees ----- =");
    shock = enterValue(console, state.memories);
    std::string refusal;
    if (shock >= 90.0f) {
      refusal = kSigma + " must be less than 90 degrees ";
    } else if (shock > range.largest) {
      // The cone's angle would hang on digits a single-precision shock angle does not have.
      refusal = kSigma + " must not exceed" + formatNumberInText(range.largest) + " degrees ";
    } else if (!(shock >= range.smallest)) {
      refusal = kSigma + " must be at least" + formatNumberInText(smallest) + " degrees ";
    }
    if (refusal.empty()) break;
    console.print(refusal);
    console.readKey();
    console.lineEnd();
  }
  const ConicalSolution solution = solveConicalShockFromShockAngle(M1, k, shock);
  if (!isSolved(solution.status) || !finiteProfile(solution.profile, k)) {
    didNotConverge(console, state);
    return;
  }
  showProfile(console, state, M1, k, solution.coneAngle, solution, nullptr, {});
}

// "F": the file dialogue, then option 1 with the file.
void coneGivenToFile(Console& console, WorkingState& state, float k) {
  titleScreen(console, state);
  const std::string name = askOutputFileName(console, state, kPair, kBlue);
  const std::unique_ptr<std::ostream> file = openOutputFile(state, name);
  if (!file) {
    hintLine(console, state.colours, kPair, couldNotWriteText(name));
    console.readKey();
    return;
  }
  // The file is closed on every way out, a run that did not converge included; such a run
  // leaves it empty.
  coneGiven(console, state, k, file.get(), name);
}

NomenclatureScreen nomenclature() {
  return {
      kPair,
      0,
      std::string(kTitle),
      IntroColour::blueForeground,
      {"This program models 2-D, supersonic, adiabatic, steady flow of a perfect",
       "gas about a cone.  A characteristic of this flow is that properties are",
       "constant along ray lines drawn through the tip of the cone.", "",
       "Accuracy has been compromised with convergence time to about +/- 0.002",
       "in mach number.  Convergence at very small and very large cone angles is", "not certain."},
      {
          {"sub scripts", ""},
          {" 1 - upstream of the conical shock", "r - in the radial direction"},
          {" o - isentropic stagnation state", "t - normal to a radius"},
          {"", ""},
          {"P = Pressure", "T = Temperature"},
          {"M = Mach Number", kBeta + " = Local flow direction"},
          {kDelta + " = Cone half angle", kTheta + " = Angle from cone axis"},
          {"", ""},
          {"NOTE: THE FIRST " + kTheta + " LISTED IS AT THE SHOCK ANGLE", ""},
      },
      1};
}

}  // namespace

std::string conicalProfileRowText(const ConicalProfilePoint& point, int figures) {
  const std::array<float, 7> values = rowValues(point);
  // Column c of the screen is character c - 2 of the text (the box's bar stands in column 1).
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    text.resize(static_cast<std::size_t>(kColumns[i] - 2), ' ');
    // A negative value next keeps one blank before its sign.
    const bool negativeNext = i + 1 < values.size() && values[i + 1] < 0.0f;
    text += fittedNumber(values[i], figures, fieldWidth(i) - (negativeNext ? 1 : 0));
  }
  text.resize(static_cast<std::size_t>(kBoxWidth - 2), ' ');
  return text;
}

std::vector<int> conicalProfileRows(int count) {
  std::vector<int> rows;
  if (count < 1) return rows;
  const int stride = count / 13 + 1;
  for (int element = 0; element < count; element += stride) rows.push_back(element);
  if (rows.back() != count - 1) {
    // The cone surface closes the table, in place of the last stride row if 13 are shown.
    if (rows.size() >= 13) rows.pop_back();
    rows.push_back(count - 1);
  }
  return rows;
}

std::string conicalResultFile(const ConicalProfile& profile, float k) {
  std::string text = kTheta + ",Mach No.," + kBeta + ",P/Po1,T/To1,Mr,Mt\r\n";
  for (int i = 0; i < profile.count; ++i) {
    const std::array<float, 7> values = rowValues(conicalProfilePoint(profile, k, i));
    for (std::size_t j = 0; j < values.size(); ++j) {
      if (j > 0) text += ',';
      text += formatNumber(values[j]);
    }
    text += "\r\n";
  }
  return text;
}

void runConicalShockCalculator(Console& console, WorkingState& state) {
  // The calculator's own k, taken from the gas once on entry.
  const float k = state.gas.k;
  for (;;) {
    switch (menuKey(console, state)) {
      case '1':
        coneGiven(console, state, k, nullptr, {});
        break;
      case '2':
        shockGiven(console, state, k);
        break;
      case 'F':
      case 'f':
        coneGivenToFile(console, state, k);
        break;
      case 'L':
      case 'l':
        showNomenclature(console, state.colours, nomenclature());
        break;
      case 'E':
      case 'e':
        state.significantFigures = kUsualFigures;
        return;
      default:
        break;
    }
  }
}

}  // namespace ventaro
