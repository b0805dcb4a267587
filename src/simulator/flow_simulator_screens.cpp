#include "simulator/flow_simulator_screens.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "console/number_format.hpp"
#include "services/arithmetic_calculator.hpp"
#include "services/results.hpp"
#include "services/rounding.hpp"
#include "services/value_entry.hpp"
#include "shell/nomenclature.hpp"
#include "shell/screen.hpp"
#include "simulator/flow_simulator.hpp"
#include "simulator/flow_simulator_table.hpp"
#include "tables/table_writer.hpp"

namespace ventaro {
namespace {

constexpr int kPair = kPairSimulator;
constexpr std::string_view kTitle = " Compressible Flow Simulator";
constexpr int kMenuBlanks = 7;
constexpr int kRunBlanks = 16;

// The run screen: a box 79 columns wide whose rows scroll inside screen rows 6 to 21.
constexpr int kTableWidth = 79;
constexpr int kFirstTableRow = 6;
constexpr int kLastTableRow = 21;
constexpr int kTableRows = kLastTableRow - kFirstTableRow + 1;
// Each value's first column, x/L to 100 f dx/D; a value's cell ends where the next begins.
constexpr std::array<int, 9> kValueColumns = {2, 11, 19, 27, 35, 44, 53, 61, 69};
// The numbers of the seven results under M to w of the last row.
constexpr std::array<int, 7> kNumberColumns = {10, 19, 27, 35, 44, 53, 62};
constexpr std::array<std::string_view, 7> kResultLabels = {"M",  "T/T1", "P/", "Po/",
                                                           "A/", "To/",  "w/"};

// The largest friction entry: any larger one chokes every flow the march can follow, and four
// times it must still be a number for the run header.
constexpr float kLargestFriction = 1e30f;

// The result file of an "F" run: the name typed and the stream.
struct ResultFile {
  std::string name;
  std::unique_ptr<std::ostream> stream;
};

// A long run shows its rows and writes out its file this often, and at least every
// kFileBlock bytes of file.
constexpr auto kProgressInterval = std::chrono::milliseconds(100);
constexpr std::size_t kFileBlock = 65536;

// ---- Texts ----

// The texts in which the two directions differ.
struct DirectionTexts {
  MarchDirection direction;
  std::string_view machPrompt;
  std::array<std::string_view, 2> atSonic;
  std::array<std::string_view, 2> atRest;
  std::array<std::string_view, 2> negative;
  std::string_view frictionPrompt;
  std::string_view frictionNegative;
  std::string_view frictionTooLarge;
  std::string_view runHeader;
  std::string_view tableHeader;
};

// Upstream runs read fL/D relative to the diameter at section 2, where they start, and every
// text about the friction entry names that diameter.
constexpr DirectionTexts kDownstream = {
    MarchDirection::downstream,
    "Input intial Mach No., M1 ",
    {"This program cannot start at M=1, start at M=1.001 or .99",
     "depending on whether the flow expands or compresses."},
    {"This program cannot start at M=0, start at M=0.001 ",
     "so that changes can occur in the flow."},
    {"This program cannot start at M<0, start at M=0.001 ",
     "so that changes can occur in the flow."},
    "fL/D1 for the process between sections 1 and 2 ",
    " 0 < fL/D1",
    " fL/D1 < 1E+30",
    " 4fL/D1 = ",
    "  x/L        M     T/T1    p/p1   Po/Po1    A/A1    To/To1  w/w1   100fdx/D",
};
constexpr DirectionTexts kUpstream = {
    MarchDirection::upstream,
    "Input Final Mach No., M2 ",
    {"This program cannot end at M=1, end at M=1.001 or .99",
     "depending on whether the flow expands or compresses."},
    {"This program cannot end at M=0, end at M=0.001 ", "so that changes can occur in the flow."},
    {"This program cannot end at M<0, end at M=0.001 ", "so that changes can occur in the flow."},
    "fL/D2 for the process between sections 1 and 2 ",
    " 0 < fL/D2",
    " fL/D2 < 1E+30",
    " 4fL/D2 = ",
    "  x/L        M     T/T2    p/p2   Po/Po2    A/A2    To/To2  w/w2   100fdx/D",
};

// A change-model screen: the same layout for area, stagnation temperature and injection. The
// linear model's text shows the line the program follows, Q = Q1 + (Q2 - Q1) x/L.
struct ModelScreen {
  std::string_view title;
  int blankLinesAfterTitle;
  std::array<std::string_view, 4> models;  // C, L, P, N
  std::string_view keyPrompt;
  std::string_view finalRatioPrompt;
  std::string_view ratioAtXPrompt;
  std::string_view positionPrompt;
  std::string_view ratioRefusal;  // area and To; injection has its own table
};

constexpr std::string_view kModelHeader = "         Change Model                    Input";
constexpr std::string_view kModelKeys = "CLPN";

constexpr ModelScreen kAreaScreen = {
    "            Area change model",
    1,
    {"Constant ratio,   LN[A(n+1)/An]  = Const  -{C}",
     "Linear,          A = A1 + (A2 - A1)/L *x  -{L}",
     "Parabolic,      A = A1 +b*x/L +c*(x/L)^2  -{P}",
     "No Change                                 -{N}"},
    "Your Area Change Model ",
    "Final to Initial Area ratio, A2/A1 ",
    "Area ratio at some x position, Ax/A1 ",
    "x/L of that area ratio ",
    "0 < A ratio ",
};
constexpr ModelScreen kStagnationTemperatureScreen = {
    "        Heat Addition or To change model",
    1,
    {"Constant ratio,   LN[To(n+1)/Ton]  = Const  -{C}",
     "Linear,        To = To1 + (To2 - To1)/L *x  -{L}",
     "Parabolic,      To = To1 +b*x/L +c*(x/L)^2  -{P}",
     "No Change                                   -{N}"},
    "Your To Change Model ",
    "Final to Initial To ratio, To2/To1 ",
    "To ratio at some x position, Tox/To1 ",
    "x/L of that To ratio ",
    "0 < To ratio ",
};
constexpr ModelScreen kInjectionScreen = {
    "       Mass Flow Injection Model",
    2,
    {"Constant ratio,   LN[w(n+1)/wn]  = Const  -{C}",
     "Linear,          w = w1 + (w2 - w1)/L *x  -{L}",
     "Parabolic,      w = w1 +b*x/L +c*(x/L)^2  -{P}",
     "No Change                                 -{N}"},
    "Your Injection Change Model ",
    "Final to Initial w ratio, w2/w1 ",
    "w ratio at some x position, wx/w1 ",
    "x/L of that w ratio ",
    "",
};
constexpr std::string_view kInjectedVelocityPrompt =
    "What is the ratio of the Vx of the injected flow to flow V ";
constexpr std::string_view kPositionRefusal = "0 < x/L < 1";

// ---- Shared pieces ----

// What one visit to the simulator keeps between its runs.
struct SimulatorVisit {
  float y = 0.0f;  // kept when the injection model is "N"
};

// Every dialogue screen starts the same way: the window cleared and the menu's banner line.
void startScreen(Console& console, const WorkingState& state) {
  usePair(console, state.colours, kPair);
  console.clearWindow();
  menuBanner(console, state.colours, kPair, kMenuBlanks, kTitle);
}

void pressAnyKey(Console& console) {
  console.print("press any key to continue");
  console.readKey();
}

// A prompt written as a whole line, the value entry on the next.
float askOnNextLine(Console& console, const WorkingState& state, std::string_view prompt) {
  console.printLine(prompt);
  return enterValue(console, state.memories);
}

// The rows below a dialogue screen's fixed text, where its questions and refusals follow one
// another. However many values are refused, they never scroll the screen: a question or a
// message that would pass the last row of the window blanks the area and starts again at its
// top, so the banner and the model table stay where they are.
class EntryArea {
 public:
  EntryArea(Console& console, const WorkingState& state)
      : console_(console), state_(state), top_(console.row()) {}

  // The prompt as a whole line and the value entry on the next, after a blank line when
  // `blankFirst`.
  float ask(std::string_view prompt, bool blankFirst) {
    makeRoom(blankFirst ? kQuestionRows : kQuestionRows - 1);
    if (blankFirst) console_.lineEnd();
    return askOnNextLine(console_, state_, prompt);
  }
  // A refusal: room is made for it and the question after it together, so that the message
  // still stands when its question is asked again.
  void message(std::string_view text) {
    makeRoom(1 + kQuestionRows);
    console_.printLineOver(text);
  }
  void blankLine() {
    makeRoom(1);
    console_.lineEnd();
  }

 private:
  // Room for `rows` more lines, the line end after the last included.
  void makeRoom(int rows) {
    const int bottom = console_.windowBottom();
    if (console_.row() + rows <= bottom) return;
    for (int r = top_; r <= bottom; ++r) {
      console_.locate(r, 1);
      console_.blankTo(Console::kCols);
    }
    console_.locate(top_, 1);
  }

  // A blank line, the prompt and the value entry.
  static constexpr int kQuestionRows = 3;

  Console& console_;
  const WorkingState& state_;
  int top_;
};

bool strictlyInsideDuct(float X) {
  return X > 0.0f && X < 1.0f;
}

// ---- Menu ----

int drawMenu(Console& console, const WorkingState& state) {
  struct Item {
    std::string_view text;
    int foregroundPair;
    int blankLinesAfter;
  };
  constexpr Item kItems[] = {
      {"    1)  Calculate Properties in Downstream Direction", kPair, 1},
      {"    2)  Calculate Properties in Upstream Direction", kPair, 1},
      {"    L)  List Nomenclature", kPairMain, 1},
      {"    F)  Calculate, Display, and Save Properties in a File", kPairMain, 1},
      {"    C)  Arithmetic Calculator", kPairCalculator, 2},
      {"    E)  Return to the Main Menu.", kPairExit, 1},
  };
  const ColourScheme& colours = state.colours;
  const int background = colours.pair(kPair).background;
  startScreen(console, state);
  console.lineEnd();
  console.lineEnd();
  for (const Item& item : kItems) {
    console.setColour(colours.pair(item.foregroundPair).foreground, background);
    console.printLine(item.text);
    usePair(console, colours, kPair);
    for (int i = 0; i < item.blankLinesAfter; ++i) console.lineEnd();
  }
  console.print("SELECTION, PLEASE");
  console.setColour((colours.pair(kPair).foreground & 15) + 16, background);
  console.print("!");
  usePair(console, colours, kPair);
  console.lineEnd();
  return upperKey(console.readKey());
}

NomenclatureScreen nomenclature() {
  return {kPair,
          kMenuBlanks,
          std::string(kTitle),
          IntroColour::mainPair,
          {"This program simulates the combined effects of area change, heat transfer,",
           "friction, and injection.  The user may specify the number of steps in the",
           "approximate solution from inlet to outlet and the model for each of the",
           "independent variables mentioned previously."},
          {
              {"subscripts", ""},
              {"1 - at the initial upstream state         2 - at the final downstream state", ""},
              {"o - isentropic stagnation state", ""},
              {"", ""},
              {"L = Length from section 1 to 2", "x = length from section 1"},
              {"P = Pressure", "dx = length between increments"},
              {"M = Mach Number", "A = Flow area"},
              {"T = Temperature", "D = hydraulic diameter"},
              {"w = mass flowrate", "y = ratio of x component of injected"},
              {"f = friction factor", "    velocity to flow velocity"},
              {"", ""},
              {"NOTE: Program cannot pass through M = 1, calculate properties upstream &", ""},
              {"      downstream of M = 1 point", ""},
          },
          0};
}

// ---- Dialogue ----

// The Mach number at the starting end, and the number of increments, on one screen.
void askStartAndIncrements(Console& console, const WorkingState& state, const DirectionTexts& texts,
                           DuctSetup& setup) {
  for (;;) {
    startScreen(console, state);
    console.lineEnd();
    console.lineEnd();
    const float M = askOnNextLine(console, state, texts.machPrompt);
    console.lineEnd();
    // The march cannot start at the sonic point, nor from rest or with the flow reversed.
    const std::array<std::string_view, 2>* refusal = nullptr;
    if (M == 1.0f) {
      refusal = &texts.atSonic;
    } else if (M == 0.0f) {
      refusal = &texts.atRest;
    } else if (M < 0.0f) {
      refusal = &texts.negative;
    }
    if (refusal == nullptr) {
      setup.startMach = M;
      break;
    }
    console.printLine((*refusal)[0]);
    console.printLine((*refusal)[1]);
    console.lineEnd();
    pressAnyKey(console);
  }
  EntryArea area(console, state);
  // A run counts its steps whole and has at most kMaxIncrements of them (fewer where a harness
  // keeps its runs short).
  const float most = state.files.stepLimit > 0
                         ? std::min(kMaxIncrements, static_cast<float>(state.files.stepLimit))
                         : kMaxIncrements;
  for (;;) {
    const float n = area.ask("How many increments of x/L from 1 to 2", false);
    if (n < 1.0f) {
      area.message("No. of increments must be >1");
    } else if (n > most) {
      area.message("No. of increments must be <=" + formatNumberInText(most));
    } else {
      setup.n = n;
      return;
    }
  }
}

// Draws a change-model screen until one of C, L, P or N is pressed (in either case).
int chooseModel(Console& console, const WorkingState& state, const ModelScreen& screen) {
  for (;;) {
    startScreen(console, state);
    console.lineEnd();
    console.lineEnd();
    console.printLine(screen.title);
    for (int i = 0; i < screen.blankLinesAfterTitle; ++i) console.lineEnd();
    console.printLine(kModelHeader);
    for (std::string_view model : screen.models) {
      console.lineEnd();
      console.printLine(model);
    }
    console.lineEnd();
    console.print(screen.keyPrompt);
    const int key = upperKey(console.readKey());
    if (key < 256 && kModelKeys.find(static_cast<char>(key)) != std::string_view::npos) {
      console.lineEnd();
      return key;
    }
  }
}

// A positive ratio of the area or To model; a ratio that is not positive has no logarithm and
// would make the duct vanish, so it is refused and asked again.
float askPositiveRatio(EntryArea& area, const ModelScreen& screen, std::string_view prompt) {
  for (;;) {
    const float ratio = area.ask(prompt, true);
    if (ratio > 0.0f) return ratio;
    area.message(screen.ratioRefusal);
  }
}

// The area or the stagnation-temperature model.
ChangeModel askAreaOrTemperatureModel(Console& console, const WorkingState& state,
                                      const ModelScreen& screen, float n) {
  const int key = chooseModel(console, state, screen);
  if (key == 'N') return noChange();
  EntryArea area(console, state);
  const float finalRatio = askPositiveRatio(area, screen, screen.finalRatioPrompt);
  if (key == 'C') return constantRatioChange(finalRatio, n);
  if (key == 'L') return linearChange(finalRatio);
  const float ratioAtX = askPositiveRatio(area, screen, screen.ratioAtXPrompt);
  for (;;) {
    const float X0 = area.ask(screen.positionPrompt, false);
    if (strictlyInsideDuct(X0)) return parabolicChange(finalRatio, ratioAtX, X0);
    area.message(kPositionRefusal);
    area.blankLine();
  }
}

// The injection model and y, with the refusals of its own table: upstream every message waits
// for a key; downstream the question is asked again at once and y is not checked.
ChangeModel askInjectionModel(Console& console, const WorkingState& state, MarchDirection direction,
                              float n, SimulatorVisit& visit) {
  const bool upstream = direction == MarchDirection::upstream;
  const int key = chooseModel(console, state, kInjectionScreen);
  if (key == 'N') return noChange();
  EntryArea area(console, state);
  const auto refuse = [&](std::string_view message) {
    area.message(message);
    if (upstream) console.readKey();
  };

  float finalRatio = 0.0f;
  for (;;) {
    finalRatio = area.ask(kInjectionScreen.finalRatioPrompt, true);
    if (finalRatio > 0.0f) break;
    refuse(key == 'C' ? "0 < w ratio " : key == 'L' ? " 0 < w ratio " : " 0 < w ratio  ");
  }
  ChangeModel model;
  if (key == 'C') {
    model = constantRatioChange(finalRatio, n);
  } else if (key == 'L') {
    model = linearChange(finalRatio);
  } else {
    for (;;) {
      const float ratioAtX = area.ask(kInjectionScreen.ratioAtXPrompt, true);
      if (!(ratioAtX > 0.0f)) {
        refuse(" 0 < w ratio ");
        continue;
      }
      const float X0 = area.ask(kInjectionScreen.positionPrompt, true);
      if (!strictlyInsideDuct(X0)) {
        refuse(kPositionRefusal);
        continue;
      }
      model = parabolicChange(finalRatio, ratioAtX, X0);
      break;
    }
  }
  for (;;) {
    const float y = area.ask(kInjectedVelocityPrompt, true);
    if (!upstream || (y >= 0.0f && y <= 1.0f)) {
      visit.y = y;
      break;
    }
    refuse(key == 'P' ? "Vx ratio must be 0 < Vx <1" : " 0 < Vx < 1");
  }
  return model;
}

float askFriction(Console& console, const WorkingState& state, const DirectionTexts& texts) {
  for (;;) {
    startScreen(console, state);
    console.lineEnd();
    console.printLine("                Friction Model");
    console.lineEnd();
    const float fLD = askOnNextLine(console, state, texts.frictionPrompt);
    if (fLD >= 0.0f && fLD <= kLargestFriction) return fLD;
    console.printLine(fLD < 0.0f ? texts.frictionNegative : texts.frictionTooLarge);
    console.readKey();
  }
}

// The whole dialogue of a run: Mach number and increments, area, To, friction, injection.
DuctSetup askRun(Console& console, const WorkingState& state, const DirectionTexts& texts, float k,
                 SimulatorVisit& visit) {
  DuctSetup setup;
  setup.direction = texts.direction;
  setup.k = k;
  askStartAndIncrements(console, state, texts, setup);
  setup.area = askAreaOrTemperatureModel(console, state, kAreaScreen, setup.n);
  setup.stagnationTemperature =
      askAreaOrTemperatureModel(console, state, kStagnationTemperatureScreen, setup.n);
  setup.fLD = askFriction(console, state, texts);
  setup.injection = askInjectionModel(console, state, texts.direction, setup.n, visit);
  setup.y = visit.y;
  return setup;
}

// ---- Run screen ----

// A value as a cell shows it: rounded to the working figures, or to fewer where its text would
// not fit the cell (a very large or very small ratio in exponent form), so that no value runs
// into the next column and every digit shown is right.
struct CellText {
  std::string text;
  float shown = 0.0f;
};

CellText fitCell(float value, int width, int figures) {
  CellText cell;
  for (int f = figures; f >= 1; --f) {
    cell.shown = roundForDisplay(value, f);
    // Below the smallest normal single the rounded value is held only to a few digits; the
    // display form writes its rounded digits, not those of the nearest subnormal.
    cell.text = formatForDisplay(value, f);
    // The blank behind a number may fall on the next cell's sign position.
    if (!cell.text.empty() && cell.text.back() == ' ') cell.text.pop_back();
    if (static_cast<int>(cell.text.size()) <= width) break;
  }
  return cell;
}

std::array<float, 9> stationValues(const DuctStation& s) {
  return {s.x,
          s.M,
          s.temperatureRatio,
          s.pressureRatio,
          s.stagnationPressureRatio,
          s.areaRatio,
          s.stagnationTemperatureRatio,
          s.massFlowRatio,
          s.frictionParameter100};
}

// One table row between the box's bars; `shown` receives the values as shown.
std::string tableRow(const DuctStation& station, int figures, std::array<float, 9>* shown) {
  std::string row(static_cast<std::size_t>(kTableWidth), ' ');
  row.front() = cp437::kVertical;
  row.back() = cp437::kVertical;
  const std::array<float, 9> values = stationValues(station);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int column = kValueColumns[i];
    const int end = i + 1 < kValueColumns.size() ? kValueColumns[i + 1] : kTableWidth;
    const CellText cell = fitCell(values[i], end - column, figures);
    row.replace(static_cast<std::size_t>(column - 1), cell.text.size(), cell.text);
    if (shown != nullptr) (*shown)[i] = cell.shown;
  }
  return row;
}

// The rows of a run not yet printed. Only the last rows that fit the window can still be seen
// once they are printed, so a long run keeps just those and prints them a few times a second:
// the screen reads the same as if every row had scrolled past.
class PendingRows {
 public:
  void add(const DuctStation& station) {
    rows_[(first_ + count_) % rows_.size()] = station;
    if (count_ < rows_.size()) {
      ++count_;
    } else {
      first_ = (first_ + 1) % rows_.size();
    }
  }
  void print(Console& console, int figures) {
    for (std::size_t i = 0; i < count_; ++i)
      console.printLine(tableRow(rows_[(first_ + i) % rows_.size()], figures, nullptr));
    first_ = 0;
    count_ = 0;
  }

 private:
  std::array<DuctStation, kTableRows> rows_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
};

// y is shown as typed: every figure a single holds.
constexpr int kSingleFigures = 7;

// The run header on row 3: the gas, 4 fL/D and y. The numbers are always written whole; a gas
// description too long for the row gives way to them.
std::string runHeader(const WorkingState& state, const DirectionTexts& texts,
                      const DuctSetup& setup) {
  const std::string numbers = std::string(texts.runHeader) +
                              formatForDisplay(4.0f * setup.fLD, state.significantFigures) +
                              " Injected y = " + formatForDisplay(setup.y, kSingleFigures);
  const std::size_t room = static_cast<std::size_t>(Console::kCols - 4);
  std::string description = state.gas.description1;
  if (description.size() + numbers.size() > room)
    description.resize(room > numbers.size() ? room - numbers.size() : 0);
  return description + numbers;
}

void drawRunHead(Console& console, const WorkingState& state, const DirectionTexts& texts,
                 const DuctSetup& setup) {
  usePair(console, state.colours, kPair);
  console.clearWindow();
  menuBanner(console, state.colours, kPair, kRunBlanks, kTitle);
  console.lineEnd();
  console.tab(5);
  console.print(runHeader(state, texts, setup));
  console.locate(4, 1);
  boxTop(console, kTableWidth);
  boxRowStart(console);
  console.print(texts.tableHeader);
  boxRowEnd(console, kTableWidth);
}

void drawNumberRow(Console& console) {
  std::string row(static_cast<std::size_t>(kTableWidth), ' ');
  row.front() = cp437::kVertical;
  row.back() = cp437::kVertical;
  for (std::size_t i = 0; i < kNumberColumns.size(); ++i) {
    const std::string number = " (" + std::to_string(i + 1) + ") ";
    row.replace(static_cast<std::size_t>(kNumberColumns[i] - 1), number.size(), number);
  }
  console.printLine(row);
}

// Marches the duct on the run screen (and into the file, when there is one), then the capture
// of the last row's seven results, or the non-convergence message.
void runMarch(Console& console, WorkingState& state, const DirectionTexts& texts,
              const DuctSetup& setup, ResultFile* file) {
  drawRunHead(console, state, texts, setup);
  console.setWindow(kFirstTableRow, kLastTableRow);
  const int figures = state.significantFigures;

  // The file takes whole lines only, a block at a time, each block written out at once: a
  // program ended at any moment (Ctrl-C) leaves a file of whole rows.
  bool fileWritten = true;
  std::string block;
  const auto writeBlock = [&] {
    if (file == nullptr || !fileWritten || block.empty()) return;
    file->stream->write(block.data(), static_cast<std::streamsize>(block.size()));
    file->stream->flush();
    fileWritten = static_cast<bool>(*file->stream);
    block.clear();
  };
  if (file != nullptr) {
    appendDuctFileHeader(block);
    writeBlock();
  }
  PendingRows pending;
  std::int64_t seen = 0;
  auto lastShown = std::chrono::steady_clock::now();
  const auto sink = [&](const DuctStation& station) {
    if (file != nullptr && fileWritten) {
      appendDuctFileLine(block, station);
      if (block.size() >= kFileBlock) writeBlock();
    }
    pending.add(station);
    // A long run shows its latest rows a few times a second.
    if (++seen % 256 == 0) {
      const auto now = std::chrono::steady_clock::now();
      if (now - lastShown >= kProgressInterval) {
        pending.print(console, figures);
        console.refresh();
        writeBlock();
        lastShown = now;
      }
    }
    return true;
  };
  const MarchOutcome outcome = marchDuct(setup, sink);
  pending.print(console, figures);
  writeBlock();

  const bool failed = marchDidNotConverge(outcome.status);
  if (failed) {
    console.print("Did not Converge, press any key to continue");
    console.readKey();
    console.lineEnd();
  } else {
    drawNumberRow(console);
    boxBottom(console, kTableWidth);
  }
  if (file != nullptr) {
    // Closing writes out the last of the file; a failure there is a failed write too.
    if (!closeOutputFile(*file->stream) || !fileWritten) {
      hintLine(console, state.colours, kPair, couldNotWriteText(file->name));
      console.readKey();
    }
  }
  console.setWindow(1, 22);
  if (failed) return;

  // The seven results of the last row, as shown.
  std::array<float, 9> shown{};
  tableRow(outcome.last, figures, &shown);
  startResults(state);
  for (int item = 1; item <= 7; ++item) {
    ResultList::Item& entry = state.results.item(item);
    entry.value = shown[static_cast<std::size_t>(item)];
    entry.label = std::string(kResultLabels[static_cast<std::size_t>(item - 1)]);
  }
  state.results.length = 7;
  captureResults(console, state);
}

}  // namespace

void runFlowSimulator(Console& console, WorkingState& state) {
  SimulatorVisit visit;
  for (;;) {
    // The gas's k is taken each time the menu is drawn.
    const float k = state.gas.k;
    const int key = drawMenu(console, state);
    if (key == 'E') return;
    if (key == '1' || key == '2') {
      const DirectionTexts& texts = key == '1' ? kDownstream : kUpstream;
      const DuctSetup setup = askRun(console, state, texts, k, visit);
      runMarch(console, state, texts, setup, nullptr);
    } else if (key == 'F') {
      // The file first, then a downstream run that also writes it.
      startScreen(console, state);
      console.lineEnd();
      ResultFile file;
      // Blanks at either end of a typed name are no part of it.
      file.name = trimBlanks(askOutputFileName(console, state, kPair, -1));
      file.stream = openOutputFile(state, file.name);
      if (!file.stream) {
        hintLine(console, state.colours, kPair, couldNotWriteText(file.name));
        console.readKey();
        continue;
      }
      const DuctSetup setup = askRun(console, state, kDownstream, k, visit);
      runMarch(console, state, kDownstream, setup, &file);
    } else if (key == 'L') {
      showNomenclature(console, state.colours, nomenclature());
    } else if (key == 'C') {
      runArithmeticCalculator(console, state);
    }
  }
}

}  // namespace ventaro
