#include "simulator/flow_simulator_table.hpp"

#include "console/number_format.hpp"

namespace ventaro {

namespace {
constexpr std::string_view kLineEnd = "\r\n";
}  // namespace

void appendDuctFileHeader(std::string& out) {
  out += kDuctFileHeader;
  out += kLineEnd;
}

void appendDuctFileLine(std::string& out, const DuctStation& station) {
  const float values[] = {station.x,
                          station.M,
                          station.temperatureRatio,
                          station.pressureRatio,
                          station.stagnationPressureRatio,
                          station.areaRatio,
                          station.stagnationTemperatureRatio,
                          station.massFlowRatio,
                          station.frictionParameter100};
  // Each number carries its sign position in front and a blank behind, as the console writes
  // it, so every "," has a blank on either side.
  bool first = true;
  for (float value : values) {
    if (!first) out += ',';
    out += formatNumber(value);
    first = false;
  }
  out += kLineEnd;
}

}  // namespace ventaro
