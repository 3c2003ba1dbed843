#pragma once

#include <string>
#include <vector>

#include "vantorel/host/instance.h"

// Settings that show each effect of the full edition, for the demo, the benchmark and the tests.
namespace vantorel::looks {

using Settings = std::vector<std::pair<std::string, host::Value>>;

struct Look {
  enum class Nature {
    steady,   ///< Every render gives the same picture.
    random,   ///< No two renders do.
    monitor,  ///< Steady, and it hides the look.
  };

  std::string name;
  Settings settings;
  Nature nature = Nature::steady;
};

/// One effect each, to be applied after "Disable All Tools". Those with a stock need the fetcher to have run.
const std::vector<Look>& effects();
/// Throws `std::out_of_range` for an unknown name.
const Look& effect(const std::string& name);

void apply(host::Instance& instance, const Settings& settings);

/// Applies every steady effect that can run beside the others, and with `with_random` the random ones too.
void switch_everything_on(host::Instance& instance, bool with_random);

/// Holds still those choices of the random effects that fill a cache, and leaves the rest changing on every
/// frame. Film damage decodes each patch when it first shows it, and takes hundreds of frames to show them
/// all; a gate and its perforations decode each of their variants when it first comes up.
void hold_cache_filling_choices(host::Instance& instance);

}  // namespace vantorel::looks
