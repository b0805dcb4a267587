#pragma once

// Nozzles fed from a stagnation supply and exhausting into a back pressure pb: the converging
// nozzle's exit state, and the converging-diverging nozzle's limiting exit states, flow regime
// and section states (with the normal-shock location when one stands in the diverging part).
// Pressures are referred to the supply stagnation pressure. Pure functions of k and Rg = R/Gc.

#include <array>
#include <string_view>

#include "flow1d/isentropic.hpp"
#include "flow1d/normal_shock.hpp"

namespace ventaro {

// ---- Converging nozzle ----

// How the back pressure relates to the exit pressure.
enum class ConvergingNozzleStatement {
  backPressureEqualsExitPressure,  // unchoked: the jet leaves at the back pressure
  backPressureAtMostExitPressure,  // sonic exit given: pb is at or below the exit pressure
  backPressureBelowCritical,       // choked by a back pressure under p*/Po (the screen shows pb)
};

struct ConvergingNozzleExit {
  IsentropicFunctions exit;            // the isentropic functions at the exit Mach number
  float criticalPressureRatio = 0.0f;  // p*/Po
  ConvergingNozzleStatement statement = ConvergingNozzleStatement::backPressureEqualsExitPressure;
};

// p/Po at M = 1.
float criticalPressureRatio(float k);

// Exit state from pb/Po in [0, 1]: unchoked above p*/Po (exit pressure = back pressure),
// otherwise choked with Mexit = 1.
ConvergingNozzleExit convergingNozzleFromBackPressure(float backPressureRatio, float k, float Rg);

// Exit state from the exit Mach number in [0, 1].
ConvergingNozzleExit convergingNozzleFromExitMach(float exitMach, float k, float Rg);

// ---- Converging-diverging nozzle ----

// Stopping tolerance of the area-ratio roots and of the shock-location Newton iteration.
inline constexpr float kNozzleAreaTolerance = 0.000001f;
inline constexpr float kNozzleShockTolerance = 0.000004f;

// The three limiting exit states of a nozzle of area ratio Ae/At.
struct CdNozzleLimits {
  float areaRatio = 0.0f;              // Ae/At
  MachRoots exitMach;                  // subsonic and supersonic isentropic exit Mach numbers
  IsentropicFunctions subsonicExit;    // isentropic at the subsonic root
  IsentropicFunctions supersonicExit;  // isentropic at the supersonic root (design condition)
  NormalShockRatios exitShock;         // a normal shock at the supersonic exit Mach number
  // Functions at My behind that shock; pressureRatio is referred to the supply (times
  // Poy/Pox), every other value to the downstream stagnation state.
  IsentropicFunctions shockAtExit;
  float firstCritical = 0.0f;   // p1: throat just sonic, subsonic elsewhere
  float secondCritical = 0.0f;  // p2: normal shock standing just inside the exit
  float thirdCritical = 0.0f;   // p3: shock-free supersonic exit
};

enum class CdNozzleFlow { subsonicInDiverging, supersonicInDiverging, shockInDiverging };

// The stations of the section table.
enum class NozzleStation { throat, exit, beforeShock, afterShock };

// A station of the nozzle and its isentropic functions, with pressureRatio referred to the
// supply stagnation pressure.
struct NozzleSection {
  NozzleStation station = NozzleStation::throat;
  IsentropicFunctions functions;
  // The eight values the section table shows: M, A/A*, p/Posupp, T/To, rho/rhoo,
  // w sqrt(To)/(PoA), w sqrt(To)/(pA), M*.
  std::array<float, 8> values() const;
};

// Where a normal shock stands in the diverging section for back pressure pb.
struct CdNozzleShock {
  float exitMach = 0.0f;                 // Me, subsonic, from the exit mass-flow function
  float stagnationPressureRatio = 0.0f;  // P = Poy/Pox across the shock
  MachSolution shockMach;                // Mx from Poy/Pox(Mx) = P
  float My = 0.0f;                       // Mach number just behind the shock
};

struct CdNozzleSections {
  CdNozzleFlow flow = CdNozzleFlow::supersonicInDiverging;
  int count = 0;  // 2, or 4 with a shock
  std::array<NozzleSection, 4> sections{};
  CdNozzleShock shock;  // filled only for shockInDiverging
};

// Area ratio of a nozzle designed for exit Mach number Mdesign (A/A* at Mdesign).
float cdNozzleAreaRatio(float designMach, float k);

CdNozzleLimits cdNozzleLimits(float areaRatio, float k, float Rg);

// Regime for back pressure pb: pb >= p1 subsonic; else pb < p2 supersonic; else a shock.
CdNozzleFlow classifyCdNozzle(const CdNozzleLimits& limits, float backPressureRatio);

// Shock location for p2 <= pb < p1 (Rg > 0: the exit state comes from the mass-flow functions).
CdNozzleShock locateCdNozzleShock(float areaRatio, float backPressureRatio, float k, float Rg);

// The sections of interest for back pressure pb in [0, 1].
CdNozzleSections cdNozzleSections(float areaRatio, float backPressureRatio, float k, float Rg);

}  // namespace ventaro
