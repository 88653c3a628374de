#pragma once

namespace Zavik::App {
/// The whole program: parses the command line, builds the scene, runs the loop.
int RunZavik(int argc, char** argv);
} // namespace Zavik::App
