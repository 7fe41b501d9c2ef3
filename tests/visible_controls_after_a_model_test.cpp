// Each shipped model's screen, once the user has chosen the model, shows the controls it showed
// before the screens' load came to hide their item lines: hiding them before a model must take
// nothing from a model's screen. The reference (fixtures/visible_controls_after_a_model.txt) was
// taken of the program as it stood before that change, by a fresh program per model; since, only the
// untitled value box 18 of the pulse screen's third generation, which no row names, is hidden.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/installed_program.h"
#include "support/shipped_models.h"

namespace virdal {
namespace visible_controls_after_a_model_test {

using test_support::InstalledProgram;

// Controls by name, an array's element with its index: "cmdSave", "Text(22)".
using Controls = std::set<std::string>;

struct Reference {
  std::string screen;
  Controls shown;
};

const std::filesystem::path kReferenceFile =
    std::filesystem::path(VIRDAL_SOURCE_DIR) / "tests" / "fixtures" / "visible_controls_after_a_model.txt";

// "Text(0-2,7)" is Text(0), Text(1), Text(2) and Text(7); a name alone is one control.
void AddListed(const std::string& listed, Controls& controls) {
  const std::size_t open = listed.find('(');
  if (open == std::string::npos) {
    controls.insert(listed);
    return;
  }
  const std::string name = listed.substr(0, open);
  std::istringstream runs(listed.substr(open + 1, listed.size() - open - 2));
  for (std::string run; std::getline(runs, run, ',');) {
    const std::size_t dash = run.find('-');
    const int first = std::stoi(run.substr(0, dash));
    const int last = dash == std::string::npos ? first : std::stoi(run.substr(dash + 1));
    for (int index = first; index <= last; ++index) controls.insert(name + "(" + std::to_string(index) + ")");
  }
}

// The reference by model file: a "screen" line lists what every model of the screen shows, a model's
// line what it shows besides.
std::map<std::string, Reference> ReadReference() {
  std::ifstream file(kReferenceFile);
  if (!file) throw std::runtime_error("cannot read " + kReferenceFile.string());
  std::map<std::string, Controls> every_model_of;
  std::map<std::string, Reference> models;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line.starts_with('#')) continue;
    std::istringstream words(line);
    std::string head, screen;
    words >> head >> screen;
    Controls& shown = head == "screen" ? every_model_of[screen] : models[head].shown;
    if (head != "screen") {
      models[head].screen = screen;
      shown = every_model_of.at(screen);
    }
    for (std::string listed; words >> listed;) AddListed(listed, shown);
  }
  return models;
}

std::string NameOf(const Control& control) {
  if (control.Index() == Control::kNoIndex) return control.Name();
  return control.Name() + "(" + std::to_string(control.Index()) + ")";
}

// The control does not stand on a tab page the user cannot open.
bool OnAnEnabledPage(const Control& control) {
  for (const Control* at = &control; at && at->Container(); at = at->Container())
    if (at->Container()->Kind() == ControlKind::TabControl)
      return static_cast<const TabControl*>(at->Container())->TabEnabled(at->TabPage());
  return true;
}

// Which of the screen's controls the comparison takes: all, or those the user can reach a page of.
enum class Compared { kAll, kOnEnabledPages };

// Every compared control shown where the reference hides it, or hidden where it shows it, as
// "G8YV2.def g8QyConfig: Text(22) hidden".
std::vector<std::string> Differences(const std::string& model, const ConfigScreen& screen, const Reference& reference,
                                     Compared compared) {
  const std::string where = model + " " + std::string(IdentityOf(screen.id()).name) + ": ";
  if (IdentityOf(screen.id()).name != reference.screen) return {where + "not the screen " + reference.screen};
  std::vector<std::string> differences;
  for (const Control* control : screen.Controls()) {
    if (compared == Compared::kOnEnabledPages && !OnAnEnabledPage(*control)) continue;
    const std::string name = NameOf(*control);
    if (control->Visible() != reference.shown.contains(name))
      differences.push_back(where + name + (control->Visible() ? " shown" : " hidden"));
  }
  return differences;
}

// The models in list order, then back.
std::vector<std::string> ThereAndBack(const std::vector<std::string>& models) {
  std::vector<std::string> walk = models;
  walk.insert(walk.end(), models.rbegin(), models.rend());
  return walk;
}

TEST(VisibleControlsAfterAModelTest, EveryModelFirstChosenShowsWhatItsScreenShowedBefore) {
  const std::map<std::string, Reference> reference = ReadReference();
  std::vector<std::string> differences;
  for (const std::string& model : test_support::ShippedModelFiles()) {
    ASSERT_TRUE(reference.contains(model)) << model << " has no reference";
    InstalledProgram program;
    for (std::string& difference : Differences(model, program.Choose(model), reference.at(model), Compared::kAll))
      differences.push_back(std::move(difference));
  }
  EXPECT_EQ(differences, std::vector<std::string>{});
}

// A control on a page the model keeps closed may stand as the model before left it; nothing the
// user can open differs.
TEST(VisibleControlsAfterAModelTest, EveryModelChosenAfterTheOthersShowsTheSame) {
  const std::map<std::string, Reference> reference = ReadReference();
  InstalledProgram program;
  std::vector<std::string> differences;
  for (const std::string& model : ThereAndBack(test_support::ShippedModelFiles()))
    for (std::string& difference :
         Differences(model, program.Choose(model), reference.at(model), Compared::kOnEnabledPages))
      differences.push_back(std::move(difference));
  EXPECT_EQ(differences, std::vector<std::string>{});
}

}  // namespace visible_controls_after_a_model_test
}  // namespace virdal
