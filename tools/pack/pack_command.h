// Each subcommand of vantor-pack lives in its own file and registers itself here,
// so adding a command never touches main.cpp:
//
//   static vantor::pack::PackCommand kInspect{"inspect", [](CLI::App& app) {
//     auto* cmd = app.add_subcommand("inspect", "Print and check a container");
//     ...
//     cmd->callback([=] { ...; throw CLI::RuntimeError(exit_code) on failure; });
//   }};
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <vector>

namespace vantor::pack {

struct PackCommand {
  using Setup = std::function<void(CLI::App&)>;
  PackCommand(std::string name, Setup setup);
  static std::vector<PackCommand*>& All();

  std::string name;
  Setup setup;
};

}  // namespace vantor::pack
