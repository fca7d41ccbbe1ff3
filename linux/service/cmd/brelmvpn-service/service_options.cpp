/*
 * Walks the arguments once from left to right and fills in the options, a later value replacing an
 * earlier one. Each argument is split into a name and an optional value, then tried as help, as a
 * boolean, as the socket path and finally as an error. Help and mistakes end the walk with an exit
 * status, which main returns at once.
 */
#include "service_options.h"

#include <cstdio>
#include <string_view>

namespace brelmvpn::service {
namespace {

void printUsage(const char* program) {
  std::fprintf(stderr,
               "Usage of %s:\n"
               "  -debug\n    \tRun in foreground with debug logging\n"
               "  -install\n    \tInstall systemd service\n"
               "  -kill-switch-off\n    \tRemove the kill switch's firewall rules and exit\n"
               "  -socket string\n    \tIPC socket path (default \"/var/run/brelmvpn/brelmvpn.sock\")\n"
               "  -uninstall\n    \tUninstall systemd service\n"
               "  -version\n    \tPrint version\n",
               program);
}

// The options returned here are the defaults; whatever was parsed before the mistake is dropped.
ParsedOptions failWith(const char* program, const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  printUsage(program);
  return {{}, 2};
}

}  // namespace

ParsedOptions parseServiceOptions(int argc, char** argv) {
  ParsedOptions parsed;
  // With argc 0, argv[0] is a null pointer, so a fixed name stands in.
  const char* program = argc > 0 ? argv[0] : "brelmvpn-service";
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--") break;
    // A lone "-" ends the options too, and the size test makes arg[1] valid to read below.
    if (arg.size() < 2 || arg[0] != '-') break;  // options end at the first non-option
    arg.remove_prefix(arg[1] == '-' ? 2 : 1);
    std::string name(arg);
    std::optional<std::string> value;
    // Splits at the first "=" only, so "-socket=/tmp/a=b" gives the name "socket" and the value
    // "/tmp/a=b".
    if (auto eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
    }
    if (name == "h" || name == "help") {
      printUsage(program);
      return {{}, 0};
    }
    bool* flag = name == "install"           ? &parsed.options.install
                 : name == "uninstall"       ? &parsed.options.uninstall
                 : name == "debug"           ? &parsed.options.debug
                 : name == "version"         ? &parsed.options.version
                 : name == "kill-switch-off" ? &parsed.options.killSwitchOff
                                             : nullptr;
    if (flag) {
      // A boolean never takes the next argument: in "-debug false" the flag becomes true, and
      // "false" then ends the options.
      if (!value || *value == "true" || *value == "1") {
        *flag = true;
      } else if (*value == "false" || *value == "0") {
        *flag = false;
      } else {
        return failWith(program, "invalid boolean value \"" + *value + "\" for -" + name + ": parse error");
      }
      continue;
    }
    if (name == "socket") {
      if (!value) {
        if (i + 1 >= argc) return failWith(program, "flag needs an argument: -socket");
        // The next argument is taken as it is, even with a leading dash, and ++i keeps the loop
        // from reading it again.
        value = argv[++i];
      }
      parsed.options.socket = *value;
      continue;
    }
    return failWith(program, "flag provided but not defined: -" + name);
  }
  return parsed;
}

}  // namespace brelmvpn::service
