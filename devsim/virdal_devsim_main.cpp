// virdal-devsim: serves the simulated device on a pseudo-terminal, so that VIRDAL can be run and
// tested against it over a real tty. A test tool, not part of VIRDAL.
//
//   virdal-devsim [--family TAG] [--model NAME] [--baud N] [--link PATH] [--turnaround MS] [--log PATH]
//                 [--unpaced] [--set GROUP/ITEM=VALUE]... [--table ITEM=POINTS]...
//
// The device is a model of the model list in the system/ folder beside this program (where the
// build installs it for VIRDAL), seeded from its definition file with the values it leaves the
// factory with: the model named by --model (of its own family unless --family names one), else the
// first model of the family (default: the first family of the list). Prints the terminal's path;
// with --link, also makes PATH a symbolic link to it (removed again at the end). The device keeps
// the pace of a real line at its speed (with --unpaced it answers at once, for tests) and answers
// MS milliseconds (default 0) after a command; with --log, every exchange is written to PATH with
// its monotonic times (the benchmark computes the line's floor from it). --set gives an item of the
// device a value to start with ("01/14=0"); --table fills the user table a device keeps at an item
// of group 01 with that many points ("60=300"). Runs until interrupted.

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "devsim/family_device.h"
#include "devsim/item_settings.h"
#include "devsim/pty_device.h"
#include "devsim/served_model.h"

namespace {

namespace fs = std::filesystem;

volatile std::sig_atomic_t stop_requested = 0;

void RequestStop(int) { stop_requested = 1; }

struct Options {
  std::string family;
  std::string model;
  std::optional<int> baud;
  std::string link;
  double turnaround_ms = 0;
  bool paced = true;
  std::string log;
  std::vector<std::string> settings;  // "GROUP/ITEM=VALUE"
  std::vector<std::string> tables;    // "ITEM=POINTS"
};

std::optional<Options> ParseOptions(int argc, char* argv[]) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--unpaced") {
      options.paced = false;
      continue;
    }
    if (i + 1 >= argc) return std::nullopt;
    const std::string value = argv[++i];
    if (name == "--family") options.family = value;
    else if (name == "--model") options.model = value;
    else if (name == "--baud") options.baud = std::atoi(value.c_str());
    else if (name == "--link") options.link = value;
    else if (name == "--log") options.log = value;
    else if (name == "--set") options.settings.push_back(value);
    else if (name == "--table") options.tables.push_back(value);
    else if (name == "--turnaround") {
      char* end = nullptr;
      options.turnaround_ms = std::strtod(value.c_str(), &end);
      if (end == value.c_str() || *end || options.turnaround_ms < 0) return std::nullopt;
    } else return std::nullopt;
  }
  return options;
}

// The link goes where asked only over nothing or over an older link: never over a file.
class TerminalLink {
 public:
  TerminalLink(fs::path at, const std::string& target) : at_(std::move(at)), target_(target) {
    if (at_.empty()) return;
    std::error_code unused;
    if (fs::exists(fs::symlink_status(at_)) && !fs::is_symlink(fs::symlink_status(at_)))
      throw std::runtime_error(at_.string() + " exists and is not a link");
    fs::remove(at_, unused);
    fs::create_symlink(target_, at_);
  }
  ~TerminalLink() {
    std::error_code unused;
    if (!at_.empty() && fs::read_symlink(at_, unused) == target_) fs::remove(at_, unused);
  }
  TerminalLink(const TerminalLink&) = delete;
  TerminalLink& operator=(const TerminalLink&) = delete;

 private:
  fs::path at_;
  fs::path target_;
};

// The folder of this program, where the build installs system/ beside it.
fs::path ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

void PrintUsage() {
  std::cerr << "usage: virdal-devsim [--family TAG] [--model NAME] [--baud N] [--link PATH] [--turnaround MS]\n"
               "                    [--log PATH] [--unpaced] [--set GROUP/ITEM=VALUE]... [--table ITEM=POINTS]...\n"
               "TAG is a family tag of the model list: First, QAE, Second, Third, Kiro, KiroUniv,\n"
               "KiroSecond, KiroThird, KiroForth, KiroFifth, Zett. NAME is a definition file of the\n"
               "model list (QK.def); without it, the family's first model. N defaults to the family's speed.\n";
}

sigset_t BlockStopSignals() {
  struct sigaction action {};
  action.sa_handler = RequestStop;
  sigemptyset(&action.sa_mask);
  sigset_t stopping, before;
  sigemptyset(&stopping);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    sigaction(signal, &action, nullptr);
    sigaddset(&stopping, signal);
  }
  sigprocmask(SIG_BLOCK, &stopping, &before);
  return before;
}

}  // namespace

int main(int argc, char* argv[]) {
  const auto options = ParseOptions(argc, argv);
  if (!options || (!options->family.empty() && !devsim::FamilyBaud(options->family))) {
    PrintUsage();
    return 2;
  }
  try {
    const auto model = devsim::ChooseServedModel(ProgramFolder(), options->family, options->model);
    if (!model)
      throw std::runtime_error("the model list beside the program has no model \"" + options->model +
                               "\" of the family \"" + options->family + "\"");
    std::cerr << "virdal-devsim: " << model->def_file << " of the family " << model->family_tag << '\n';
    devsim::ServedDevice served(*model, ProgramFolder());
    devsim::Personality& model_device = served.device();
    devsim::ApplyItemSettings(model_device, options->settings);
    devsim::ApplyTableSettings(model_device, options->tables);
    const sigset_t waiting_mask = BlockStopSignals();
    const int baud = options->baud.value_or(*devsim::FamilyBaud(model->family_tag));
    std::ofstream log;
    if (!options->log.empty()) {
      log.open(options->log);
      if (!log) throw std::runtime_error("cannot write the log " + options->log);
    }
    devsim::PtyDevice device(baud,
                             [&model_device](const std::string& heard) { return model_device.AnswerOnLine(heard); },
                             {options->turnaround_ms, options->log.empty() ? nullptr : &log, options->paced});
    const TerminalLink link(options->link, device.TerminalPath());
    std::cout << device.TerminalPath() << std::endl;
    device.Serve(waiting_mask, stop_requested);
  } catch (const std::exception& error) {
    std::cerr << "virdal-devsim: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
