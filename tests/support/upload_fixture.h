#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "devsim/family_device.h"
#include "devsim/sim_device.h"
#include "support/open_fixture.h"

namespace virdal {

// Boxes print as their title, style and text in test failures.
inline void PrintTo(const ShownBox& box, std::ostream* out) {
  *out << "[" << box.title << " " << box.style << "] " << box.prompt;
}

}  // namespace virdal

namespace virdal::test_support {

// The program on a model whose definition the test writes, with that model's simulated device on
// the line, driven through the UPLOAD button.
struct UploadFixture : OpenFixture {
  devsim::SimDevice line{headless.port, 1200};
  std::unique_ptr<devsim::Personality> device;
  // Every value the screen's progress bar took, in order.
  std::vector<double> bar;

  // Starts the program, chooses a model of the screen's family (the fixture's first unless named)
  // with this definition and attaches the device of that model; the logs start empty.
  ConfigScreen& StartOnModel(ScreenId id, const std::vector<std::string>& definition, std::string def_file = "") {
    const DefinitionProfile& profile = DefinitionProfileOf(id);
    if (def_file.empty()) def_file = FirstModelOf(id);
    WriteCp932File(folder.path() / profile.folder / (profile.fixed_file.empty() ? def_file : std::string(profile.fixed_file)),
                   definition);
    Start();
    ConfigScreen& screen = ChooseModel(StartScreen(), def_file);
    const std::string tag(IdentityOf(id).family_tag);
    device = devsim::FamilyDevice(tag, {folder.path(), def_file});
    device->AttachTo(line);
    line.SetBaud(*devsim::FamilyBaud(tag));
    app.forms().OnChanged = [this, &screen](Form& form, Control* control) {
      if (&form == &screen && control && control->Name() == "ProgressBar")
        bar.push_back(static_cast<ProgressBar*>(control)->Value());
    };
    headless.messages.ClearLog();
    line.ClearTranscript();
    return screen;
  }

  // The user clicks UPLOAD and answers the two questions: the model matches, the start is OK; and
  // OK to the boxes after them (scripted answers go to OK-only boxes too), up to the upload error.
  void Upload(ConfigScreen& screen) {
    headless.messages.Answer(MsgAnswer::kYes);
    for (int box = 0; box < 4; ++box) headless.messages.Answer(MsgAnswer::kOk);
    Click(screen, "cmdUpload");
  }
};

// The box a message routine shows, to compare with the log.
template <class Routine>
ShownBox BoxOf(Routine routine) {
  ScriptedMessageBoxes boxes;
  boxes.AcceptOkBoxes(true);
  boxes.Answer(MsgAnswer::kOk);
  routine(boxes);
  return boxes.Log().front();
}

}  // namespace virdal::test_support
