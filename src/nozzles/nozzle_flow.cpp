#include "nozzles/nozzle_flow.hpp"

#include <algorithm>
#include <cmath>

namespace ventaro {

namespace {

// Isentropic functions of a state whose own stagnation pressure is `stagnationFraction` of the
// supply's: only p/Po changes its reference.
IsentropicFunctions referredToSupply(IsentropicFunctions f, float stagnationFraction) {
  f.pressureRatio *= stagnationFraction;
  return f;
}

}  // namespace

float criticalPressureRatio(float k) {
  return isentropicRelations(1.0f, k, 0.0f).pressureRatio;
}

ConvergingNozzleExit convergingNozzleFromBackPressure(float backPressureRatio, float k, float Rg) {
  ConvergingNozzleExit result;
  result.criticalPressureRatio = criticalPressureRatio(k);
  float exitMach = 1.0f;
  if (backPressureRatio >= result.criticalPressureRatio) {
    // Unchoked: the exit pressure equals the back pressure, so the exit Mach number is the
    // isentropic one of pb/Po.
    exitMach = isentropicMachFromPressureRatio(backPressureRatio, k).M;
    result.statement = ConvergingNozzleStatement::backPressureEqualsExitPressure;
  } else {
    // Choked: the exit is sonic and the gas expands further outside the nozzle.
    result.statement = ConvergingNozzleStatement::backPressureBelowCritical;
  }
  result.exit = isentropicRelations(exitMach, k, Rg);
  return result;
}

ConvergingNozzleExit convergingNozzleFromExitMach(float exitMach, float k, float Rg) {
  ConvergingNozzleExit result;
  result.criticalPressureRatio = criticalPressureRatio(k);
  result.statement = exitMach == 1.0f ? ConvergingNozzleStatement::backPressureAtMostExitPressure
                                      : ConvergingNozzleStatement::backPressureEqualsExitPressure;
  result.exit = isentropicRelations(exitMach, k, Rg);
  return result;
}

std::array<float, 8> NozzleSection::values() const {
  const IsentropicFunctions& f = functions;
  return {f.M,          f.areaRatio, f.pressureRatio, f.temperatureRatio, f.densityRatio,
          f.massFlowPo, f.massFlowP, f.mStar};
}

float cdNozzleAreaRatio(float designMach, float k) {
  // A/A* is never below 1, but near M = 1 the relation can round to a hair under it, an area
  // ratio with no exit Mach number at all; the nozzle is then one with no area change.
  const float areaRatio = isentropicRelations(designMach, k, 0.0f).areaRatio;
  return areaRatio < 1.0f ? 1.0f : areaRatio;
}

CdNozzleLimits cdNozzleLimits(float areaRatio, float k, float Rg) {
  CdNozzleLimits limits;
  limits.areaRatio = areaRatio;
  limits.exitMach = isentropicMachFromAreaRatio(areaRatio, k, kNozzleAreaTolerance);
  limits.subsonicExit = isentropicRelations(limits.exitMach.subsonic, k, Rg);
  limits.supersonicExit = isentropicRelations(limits.exitMach.supersonic, k, Rg);
  // A normal shock just inside the exit: the gas behind it leaves at My with the stagnation
  // pressure cut by Poy/Pox.
  limits.exitShock = normalShockRelations(k, limits.exitMach.supersonic);
  limits.shockAtExit = referredToSupply(isentropicRelations(limits.exitShock.My, k, Rg),
                                        limits.exitShock.stagnationPressureRatio);
  limits.firstCritical = limits.subsonicExit.pressureRatio;
  limits.secondCritical = limits.shockAtExit.pressureRatio;
  limits.thirdCritical = limits.supersonicExit.pressureRatio;
  return limits;
}

CdNozzleFlow classifyCdNozzle(const CdNozzleLimits& limits, float backPressureRatio) {
  if (backPressureRatio >= limits.firstCritical) return CdNozzleFlow::subsonicInDiverging;
  // A vacuum cannot hold a shock in the nozzle. The test matters only when p2 itself has
  // underflowed to 0 (an extreme area ratio), where pb = 0 would otherwise count as p2 <= pb.
  if (backPressureRatio < limits.secondCritical || backPressureRatio <= 0.0f) {
    return CdNozzleFlow::supersonicInDiverging;
  }
  return CdNozzleFlow::shockInDiverging;
}

CdNozzleShock locateCdNozzleShock(float areaRatio, float backPressureRatio, float k, float Rg) {
  CdNozzleShock shock;
  // The sonic throat fixes the mass flow; with To conserved, the exit static-pressure
  // mass-flow function is W = Wmax / ((Ae/At) pb), which gives the subsonic exit Mach number.
  const float maximum = isentropicMassFlowPoMaximum(k, Rg);
  const float exitFlow = maximum / (areaRatio * backPressureRatio);
  shock.exitMach = isentropicMachFromMassFlowP(exitFlow, k, Rg).M;
  // Continuity between throat and exit referred to each side's stagnation pressure gives the
  // stagnation-pressure loss across the shock.
  const float exitFlowPo = isentropicRelations(shock.exitMach, k, Rg).massFlowPo;
  float ratio = maximum / (exitFlowPo * areaRatio);
  // For an enormous exit area the exit flow function underflows (the exit is then all but at
  // rest) and the ratio above is lost. The exit static pressure is the back pressure, so the
  // ratio is equally pb over the exit's own p/Po.
  if (!std::isnormal(exitFlow * exitFlow) || !std::isfinite(ratio))
    ratio = backPressureRatio / isentropicRelations(shock.exitMach, k, 0.0f).pressureRatio;
  // With pb a hair under p1 the shock has no strength; rounding can then put the ratio just
  // above 1, whose root lies on the subsonic side. Such a shock stands at the throat.
  shock.stagnationPressureRatio = std::min(ratio, 1.0f);
  shock.shockMach =
      machFromStagnationPressureRatio(k, shock.stagnationPressureRatio, kNozzleShockTolerance);
  shock.My = normalShockRelations(k, shock.shockMach.M).My;
  return shock;
}

CdNozzleSections cdNozzleSections(float areaRatio, float backPressureRatio, float k, float Rg) {
  const CdNozzleLimits limits = cdNozzleLimits(areaRatio, k, Rg);
  CdNozzleSections result;
  result.flow = classifyCdNozzle(limits, backPressureRatio);
  switch (result.flow) {
    case CdNozzleFlow::subsonicInDiverging: {
      // Isentropic throughout, the exit at the back pressure. The throat is not sonic: its
      // A/A* is the exit's divided by Ae/At, on the subsonic branch.
      const float exitMach = isentropicMachFromPressureRatio(backPressureRatio, k).M;
      const IsentropicFunctions exit = isentropicRelations(exitMach, k, Rg);
      // With pb = Posupp nothing flows: the throat is at rest too (dividing the stand-in for an
      // infinite A/A* at rest by Ae/At would give a tiny Mach number instead).
      const float throatMach =
          exitMach == 0.0f
              ? 0.0f
              : isentropicMachFromAreaRatio(exit.areaRatio / areaRatio, k, kNozzleAreaTolerance)
                    .subsonic;
      result.count = 2;
      result.sections[0] = {NozzleStation::throat, isentropicRelations(throatMach, k, Rg)};
      result.sections[1] = {NozzleStation::exit, exit};
      break;
    }
    case CdNozzleFlow::supersonicInDiverging:
      // The back pressure does not reach into the nozzle: design flow inside.
      result.count = 2;
      result.sections[0] = {NozzleStation::throat, isentropicRelations(1.0f, k, Rg)};
      result.sections[1] = {NozzleStation::exit, limits.supersonicExit};
      break;
    case CdNozzleFlow::shockInDiverging: {
      result.shock = locateCdNozzleShock(areaRatio, backPressureRatio, k, Rg);
      const float P = result.shock.stagnationPressureRatio;
      result.count = 4;
      result.sections[0] = {NozzleStation::throat, isentropicRelations(1.0f, k, Rg)};
      // Its A/A* is the shock's area over the throat's: it locates the shock.
      result.sections[1] = {NozzleStation::beforeShock,
                            isentropicRelations(result.shock.shockMach.M, k, Rg)};
      result.sections[2] = {NozzleStation::afterShock,
                            referredToSupply(isentropicRelations(result.shock.My, k, Rg), P)};
      result.sections[3] = {NozzleStation::exit,
                            referredToSupply(isentropicRelations(result.shock.exitMach, k, Rg), P)};
      break;
    }
  }
  return result;
}

}  // namespace ventaro
