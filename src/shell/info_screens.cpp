/*
 * Shows the about page and two reference pages, each as a framed text box on a cleared window that
 * waits for one key. framedPage draws the top edge, a row with the maker's name at column 30 and a
 * row with the product name at column 24. It then adds one framed row per Line at that Line's
 * column, then the bottom edge and the prompt. showAbout and showReferences only supply their
 * lines.
 */
#include "shell/info_screens.hpp"

#include <initializer_list>
#include <string_view>

#include "shell/screen.hpp"

namespace ventaro {
namespace {

// Right edge of every page box; each row is closed at this column, so a long text cannot push the
// bar outward.
constexpr int kWidth = 74;

struct Line {
  std::string_view text;
  // Column 3 leaves one blank between the left bar at column 1 and the text.
  int column = 3;
};

// A framed page: the maker's name and the product name, the page's rows, then a wait for a key.
void framedPage(Console& console, const ColourScheme& colours, std::initializer_list<Line> lines) {
  usePair(console, colours, kPairMain);
  console.clearWindow();
  boxTop(console, kWidth);
  boxRowStart(console);
  console.tab(30);
  // printMaker switches back to the main pair after the name, so the bar that closes this row is
  // drawn in that pair.
  printMaker(console, colours, kPairMain);
  boxRowEnd(console, kWidth);
  boxTextRow(console, kWidth, 24, "Ventaro");
  for (const Line& line : lines) boxTextRow(console, kWidth, line.column, line.text);
  boxBottom(console, kWidth);
  // Moves below the bottom edge so the prompt sits on its own row under the box.
  console.lineEnd();
  console.print("Press any key to continue");
  console.readKey();
}

}  // namespace

void showAbout(Console& console, const ColourScheme& colours) {
  // The version row starts at column 28. Entries with empty text become blank framed rows that
  // separate the paragraphs.
  framedPage(console, colours,
             {
                 {"Version 1.0, December 2026", 28},
                 {""},
                 {"     This program calculates compressible flow functions for simple "},
                 {"1-dimensional changes of; area (isentropic), To (heat transfer), "},
                 {"friction, isothermal, injection, and normal shocks.  It has a simple"},
                 {"1-dimensional numerically approximated flow simulator.  A model"},
                 {"for generalized 1-D combined-change flow functions is included."},
                 {"Models for supersonic 2-dimensional flows include Prandtl-Meyer"},
                 {"functions, wedge oblique shock functions, and a numerically integrated"},
                 {"conical shock property calculator.  Wendrillo does not claim"},
                 {"correctness nor completeness of any part of this calculator.  This"},
                 {"calculator is supplied without cost primarily for educational purposes."},
                 {""},
                 {"Questions, corrections and suggestions are welcome at:"},
                 {"     Wendrillo Engineering Software"},
                 {"     Ventaro Compressible Flow Calculator"},
                 {"     ventaro@example.org"},
                 {"     (please give the version line above)"},
             });
}

void showReferences(Console& console, const ColourScheme& colours) {
  // Two separate pages; the second is drawn only after a key is pressed on the first.
  framedPage(console, colours,
             {
                 {"References", 33},
                 {""},
                 {"Shapiro, A. H., The Dynamics and Thermodynamics of Compressible Fluid"},
                 {"   Flow, Vol. 1, The Ronald Press Company, New York, 1953."},
                 {"   Used for isentropic, normal shock, Fanno Line, Rayleigh Line,"},
                 {"   isothermal, flow simulator, and Prandtl-Meyer flows."},
                 {""},
                 {"Zucrow, M. J. and Hoffman, J. D., Gas Dynamics, Vol. 1, Chapter 9,"},
                 {"   Generalized Steady One-Dimensional Flow (simple mass addition),"},
                 {"   John Wiley and Sons, New York, 1976."},
                 {"Hodge, B. K. and Koenig, K., Compressible Fluid Dynamics with Personal"},
                 {"   Computer Applications, Chapter on simple mass addition processes,"},
                 {"   Prentice Hall, Englewood Cliffs, New Jersey, 1995."},
                 {"   Used for mass injection."},
                 {""},
             });
  // The empty entries at the end add blank framed rows above the bottom edge, making this page's
  // box taller.
  framedPage(console, colours,
             {
                 {"References", 33},
                 {""},
                 {"Shapiro, A. H. and Hawthorne, W. R., The Mechanics and Thermodynamics"},
                 {"   of Steady One-Dimensional Gas Flow, J. Appl. Mech., 14, A317, 1947."},
                 {"   Used for generalized flow functions."},
                 {""},
                 {"John, J. E. A., Gas Dynamics, Allyn and Bacon, Inc., Boston,"},
                 {"   Massachusetts, 1969."},
                 {"Ames Research Staff, NACA Report 1135, 1953 (no longer in print)."},
                 {"   Used for wedge oblique shocks "},
                 {""},
                 {"Shapiro, A. H., The Dynamics and Thermodynamics of Compressible Fluid"},
                 {"   Flow, Vol. 2, The Ronald Press Company, New York, 1954."},
                 {"   Used for conical shocks "},
                 {""},
                 {""},
                 {""},
                 {""},
             });
}

}  // namespace ventaro
