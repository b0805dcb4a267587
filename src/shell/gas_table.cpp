/*
 * Draws a numbered table of 42 gases with their ratio of specific heats k and molecular weight,
 * then runs a dialogue on rows 20 and 21 that picks one gas or builds a mixture by mass fraction.
 * A single gas hands back its own values, while a mixture adds mass-fraction-weighted k and
 * molecular weight into MixtureSums, and the last component takes whatever fraction is left.
 * Either way, R is the universal gas constant divided by the molecular weight, so Air gives 1545.4
 * / 28.966 ≈ 53.35. Each entry helper blanks its row before asking and answers bad input on the
 * row below, so the drawn table never moves.
 */
#include "shell/gas_table.hpp"

#include <cmath>

#include "console/number_format.hpp"
#include "services/results.hpp"
#include "shell/screen.hpp"

namespace ventaro {

// The gas number shown on screen is the array index plus one; the function-local static array is
// built once, so the returned reference stays valid for the whole run.
const std::array<TableGas, kTableGasCount>& gasTable() {
  static constexpr std::array<TableGas, kTableGasCount> kGases = {{
      {"Acetylene", 1.25f, 26.04f},
      {"Air", 1.4f, 28.966f},
      {"Ammonia", 1.3f, 17.02f},
      {"Argon", 1.67f, 39.948f},
      {"Butadiene", 1.12f, 54.09f},
      {"n-Butane", 1.096f, 58.12f},
      {"Isobutane", 1.1f, 58.12f},
      {"1-Butene", 1.112f, 56.108f},
      {"cis-2-Butene", 1.121f, 56.108f},
      {"trans-2-Butene", 1.107f, 56.108f},
      {"Isobutene", 1.1f, 56.108f},
      {"Carbon dioxide", 1.3f, 44.01f},
      {"Carbon monoxide", 1.4f, 28.011f},
      {"Chlorine", 1.35f, 70.906f},
      {"Deuterium", 1.4f, 2.014f},
      {"Ethane", 1.2f, 30.07f},
      {"Ethyl chloride", 1.13f, 64.515f},
      {"Ethylene", 1.24f, 28.054f},
      {"Flourine", 1.35f, 37.996f},
      {"Freon 11", 1.14f, 137.37f},
      {"Freon 12", 1.14f, 120.91f},
      {"Freon 13", 1.145f, 104.46f},
      {"Freon 21", 1.18f, 102.92f},
      {"Freon 22", 1.185f, 86.468f},
      {"Freon 114", 1.09f, 170.92f},
      {"Freon 115", 1.091f, 154.47f},
      {"Helium", 1.66f, 4.0026f},
      {"Hydrogen", 1.405f, 2.016f},
      {"Hydrogen cloride", 1.39f, 36.461f},
      {"Hydrogen sulfide", 1.33f, 34.076f},
      {"Krypton", 1.68f, 83.8f},
      {"Methane", 1.31f, 16.044f},
      {"Methyl cloride", 1.28f, 50.488f},
      {"Neon", 1.64f, 20.179f},
      {"Nitric oxide", 1.4f, 30.006f},
      {"Nitrogen", 1.4f, 28.0134f},
      {"Nitrous oxide", 1.31f, 44.012f},
      {"Oxygen", 1.4f, 31.9988f},
      {"Propane", 1.2f, 44.097f},
      {"Propylene", 1.16f, 42.08f},
      {"Sulfur dioxide", 1.29f, 64.06f},
      {"Xenon", 1.67f, 131.36f},
  }};
  return kGases;
}

void MixtureSums::add(float massFraction, const TableGas& gas) {
  fraction += massFraction;
  fractionTimesK += massFraction * gas.k;
  fractionTimesMW += massFraction * gas.molecularWeight;
}

// Subtracts the same three terms that add() contributed, taking back a component that was added
// with this fraction and gas.
void MixtureSums::remove(float massFraction, const TableGas& gas) {
  fraction -= massFraction;
  fractionTimesK -= massFraction * gas.k;
  fractionTimesMW -= massFraction * gas.molecularWeight;
}

namespace {

// Width of the box around the gas list; each row's closing bar lands at this column.
constexpr int kBoxWidth = 74;

void drawTable(Console& console, const ColourScheme& colours) {
  usePair(console, colours, kPairMain);
  console.clearWindow();
  console.tab(15);
  printMaker(console, colours, kPairMain);
  console.printLine(" Gas Properties Calculator");
  console.printLine("    (Values taken at STP from CRC Handbook of Engr. and Appl. Sci.)");
  boxTop(console, kBoxWidth);
  const auto& gases = gasTable();
  // Fourteen rows of three columns: row i lists gases i, i+14 and i+28, so row 1 shows 1, 15, 29
  // and row 14 shows 14, 28, 42, which covers all 42 entries.
  for (int i = 1; i <= 14; ++i) {
    boxRowStart(console);
    for (int column : {0, 1, 2}) {
      const int number = i + 14 * column;
      // The first column follows the left bar directly; the second and third start at columns 25
      // and 50.
      if (column > 0) console.tab(column == 1 ? 25 : 50);
      console.print(formatNumber(static_cast<float>(number)) + "  " +
                    std::string(gases[static_cast<std::size_t>(number - 1)].name));
    }
    boxRowEnd(console, kBoxWidth);
  }
  boxBottom(console, kBoxWidth);
  // The reminder goes on row 19, just above rows 20 and 21, which the dialogue reuses.
  console.locate(19, 1);
  console.print("  Remember the assumption of a perfect gas with constant Cp and Cv");
}

// Overwrites the whole console row with blanks and leaves the cursor at its first column, so the
// next print starts on a clean line.
void blankRow(Console& console, int row) {
  console.locate(row, 1);
  console.print(std::string(Console::kCols, ' '));
  console.locate(row, 1);
}

// A one-line refusal on the line below the entry, written over a blanked row; after a key the
// line is blanked again.
void refuse(Console& console, std::string_view message) {
  const int row = console.row();
  blankRow(console, row);
  console.print(message);
  console.readKey();
  blankRow(console, row);
}

// A number asked at the start of a blanked row; a text that is not a number is answered on the
// row below and asked again on the same row, so the table never scrolls.
float askNumber(Console& console, int row, const std::string& prompt) {
  blankRow(console, row);
  return console.readNumberInPlace(prompt, true, row + 1);
}

// Asks at `row` until a gas number from 1 to 42 is typed; returns the table entry.
const TableGas& askGasNumber(Console& console, int row, const std::string& prompt) {
  // Asks again on the same row until the value lies within 1 to 42; an accepted value goes through
  // roundToWhole before it becomes an index.
  for (;;) {
    const float number = askNumber(console, row, prompt);
    if (number >= 1.0f && number <= static_cast<float>(kTableGasCount))
      return gasTable()[static_cast<std::size_t>(roundToWhole(number) - 1)];
    refuse(console, "gas number is out of bounds");
  }
}

}  // namespace

TableChoice runGasTable(Console& console, const ColourScheme& colours) {
  drawTable(console, colours);

  // A count of components that is not a whole number of at least 1 has no mixture.
  float count = 0.0f;
  // Only a whole count from 1 to one million passes; 2.5 or 0 is refused and asked again on row
  // 21.
  for (;;) {
    count = askNumber(console, 21, "How many components in your mixture (1 is OK) ");
    if (count >= 1.0f && count == std::floor(count) && count <= 1.0e6f) break;
    refuse(console, "number of components must be a whole number of at least 1");
  }

  TableChoice choice;
  float molecularWeight = 0.0f;
  // A single component needs no mixture name or fractions: the table entry's name, k and molecular
  // weight are used directly.
  if (count == 1.0f) {
    const TableGas& gas = askGasNumber(console, 20, "Which gas above do you want to use ");
    choice.name = std::string(gas.name);
    choice.k = gas.k;
    molecularWeight = gas.molecularWeight;
  } else {
    blankRow(console, 21);
    LineField nameField;
    nameField.maxLength = kMixtureNameLength;
    choice.name = console.readLine("What name do you wish to give your mixture ", true, nameField);
    MixtureSums sums;
    const int components = static_cast<int>(count);
    for (int i = 1; i <= components; ++i) {
      const TableGas& gas = askGasNumber(console, 20,
                                         "Component no." + formatNumber(static_cast<float>(i)) +
                                             " is which gas number in the list above ");
      // The last component is not asked for; it takes 1 minus the fractions so far, so with three
      // components given 0.3 and 0.5 the third gets 0.2 and the fractions add to 1.
      if (i == components) {
        const float rest = 1.0f - sums.fraction;
        sums.add(rest, gas);
        blankRow(console, 21);
        console.print("the mass fraction of " + std::string(gas.name) + " is " +
                      formatNumber(rest));
        // Skips the fraction prompt below; this is the final pass of the component loop.
        continue;
      }
      for (;;) {
        const float fraction =
            askNumber(console, 21, "What is the mass fraction of " + std::string(gas.name));
        // The negated test also refuses a NaN, since every comparison with NaN is false.
        if (!(fraction > 0.0f && fraction < 1.0f)) {
          refuse(console, "mass fraction must be 0 < mf < 1");
          continue;
        }
        sums.add(fraction, gas);
        // The total may pass 1 by at most 0.001. Beyond that, remove() takes the component back
        // out so the sums hold only accepted components, and the same fraction is asked again.
        if (sums.fraction > 1.001f) {
          sums.remove(fraction, gas);
          refuse(console, "total mass fraction exceeds 1.001");
          continue;
        }
        break;
      }
    }
    // Because the fractions add to 1, the weighted sums already are the mixture's k and molecular
    // weight, with no division by the total.
    choice.k = sums.fractionTimesK;
    molecularWeight = sums.fractionTimesMW;
  }

  // Row 20 held the gas prompt; the 17 trailing blanks below overwrite leftover characters of the
  // earlier, longer prompt on row 21.
  blankRow(console, 20);
  console.locate(21, 1);
  console.print("Values for " + choice.name + " are; k = " + formatNumber(choice.k) +
                " and MW = " + formatNumber(molecularWeight) + std::string(17, ' '));
  console.readKey();
  // Only k, R and the name are handed back; the molecular weight is not kept in the TableChoice.
  choice.R = kUniversalGasConstant / molecularWeight;
  return choice;
}

}  // namespace ventaro
