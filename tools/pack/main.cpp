// vantor-pack: builds and inspects the containers that Vantor Setup reads.
#include <algorithm>
#include <iostream>

#include "pack_command.h"

namespace vantor::pack {

PackCommand::PackCommand(std::string name, Setup setup)
    : name(std::move(name)), setup(std::move(setup)) {
  All().push_back(this);
}

std::vector<PackCommand*>& PackCommand::All() {
  static std::vector<PackCommand*> commands;
  return commands;
}

}  // namespace vantor::pack

int main(int argc, char** argv) {
  CLI::App app{
      "vantor-pack: build and inspect Vantor Setup containers "
      "(language files, setup scripts, uninstall records)"};
  app.require_subcommand(1);
  auto commands = vantor::pack::PackCommand::All();
  std::sort(commands.begin(), commands.end(), [](auto* a, auto* b) { return a->name < b->name; });
  for (auto* command : commands) command->setup(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  } catch (const std::exception& e) {
    std::cerr << "vantor-pack: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
