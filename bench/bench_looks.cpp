/*
 * Turns fresh plug-in instances into the looks that the reports render, by applying named effects
 * and then setting single parameters. The setups build on one another, so a change to default_look
 * reaches the looks with and without grain, with bloom and with defringing. frame_looks pairs some
 * of them with table names and the edition they need.
 */
#include "bench_looks.h"

#include "vantorel/looks/looks.h"

namespace vantorel::bench {

void default_look(host::Instance& instance) {
  looks::apply(instance, looks::effect("Negative stock").settings);
}

void without_grain(host::Instance& instance) {
  default_look(instance);
  instance.set("grainEnabled", false);
}

void with_bloom(host::Instance& instance) {
  default_look(instance);
  instance.set("bloomCorrectionEnabled", true);
}

void with_defringing(host::Instance& instance) {
  // Starts without grain, the look that report_dear_looks divides by, so the ratio shows what
  // defringing adds.
  without_grain(instance);
  instance.set("inputEnabled", true);
}

void with_bloom_and_halation(host::Instance& instance) {
  with_bloom(instance);
  looks::apply(instance, looks::effect("Halation").settings);
}

void everything_on(host::Instance& instance) { looks::switch_everything_on(instance, /*with_random=*/true); }

void print_stock(host::Instance& instance) {
  looks::apply(instance, looks::effect("Print stock").settings);
  instance.set("printCorrectionFilmEmulation", true);
}

const std::vector<BenchLook>& frame_looks() {
  static const std::vector<BenchLook> looks = {
      {"default, with stock", default_look, false},
      {"without grain", without_grain, false},
      {"with bloom", with_bloom, false},
      {"bloom and halation", with_bloom_and_halation, true},
      {"everything on", everything_on, true},
  };
  return looks;
}

std::string cuda_bundle(std::string opencl_bundle) {
  const std::string opencl = "VantorelVegasVexaOpenCL";
  // The last match is replaced, so a folder of the same name earlier in the path stays as it is.
  const std::size_t at = opencl_bundle.rfind(opencl);
  if (at == std::string::npos) return {};
  return opencl_bundle.replace(at, opencl.size(), "VantorelVegasVexaCuda");
}

}  // namespace vantorel::bench
