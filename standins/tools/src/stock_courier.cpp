// Stands in for the profile fetcher: it installs a few synthetic profiles and needs no network.

#include "stocks.h"
#include "tool.h"
#include "vantorel/tools/tool_log.h"

void vantorel::tools::run_tool(const Arguments& arguments) {
  log_tool_run("StockCourier", arguments);
  check_command_line(arguments, {"--container", any_value, "--title", any_value, "--scale-mode-off"},
                     {"--published-mode", "--disable-print-media"});

  constexpr int table_level = 6;  // Such smooth looks need no more than 36 points per axis.
  ProfileInstaller installer(arguments[1], table_level);
  install_synthetic_profiles(installer);
}
