/*
 * Turns the command line into options, registers the scenes in the application's world and runs
 * it; help exits with 0, a bad command line with 2, otherwise run() decides.
 */
#include <cstdio>

#include "content/Scenes.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/CommandLine.hpp"
#include "platform/core/Log.hpp"

int main(int argc, char** argv) {
  platform::CommandLine cl = platform::CommandLine::parse(argc, argv);
  if (cl.helpRequested) {
    std::fputs(platform::CommandLine::usage(), stdout);
    return 0;
  }
  if (!cl.error.empty()) {
    std::fprintf(stderr, "empina: %s\n", cl.error.c_str());
    return 2;
  }
  platform::log::memory().setCapacity(0);
  platform::Application app(cl.options);
  content::registerScenes(app.world());
  return app.run();
}
