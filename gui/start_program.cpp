#include "gui/start_program.h"

#include "common/application.h"
#include "common/texts/captions.h"
#include "platform/controls.h"

namespace virdal::gui {

namespace {

// PLACEHOLDER until the shell's start-up exists: the shell's StartProgram is called here instead
// and this screen goes. It shows the startup window's title, tab row and version label, and its
// EXIT button ends the program.
class StartupPlaceholder : public Form {
 public:
  explicit StartupPlaceholder(FormManager& forms) : Form(forms, "QyConfig") {}

 protected:
  void Form_Load() override {
    SetCaption("VIRDAL");
    auto& tabs = Add<TabControl>("QyCfg_Tab");
    tabs.Move(120, 120, 8640, 6105);
    tabs.SetTabs(7);
    const std::string captions[] = {TextFile(), TextInput(), TextOutput(), TextLinearizer(),
                                    TextFilter(), TextPort(), TextIoCheck()};
    for (int page = 0; page < 7; ++page) tabs.SetTabCaption(page, captions[page]);
    auto& version = Add<Label>("lbl_FrmVersion");
    version.PlaceIn(&tabs, 0);
    version.Move(240, 5160, 2400, 255);
    version.SetFontName("ＭＳ Ｐゴシック");
    version.SetCaption("VIRDAL Ver12.09");
    auto& exit = Add<CommandButton>("cmdExit");
    exit.PlaceIn(&tabs, 0);
    exit.Move(6960, 5040, 1335, 495);
    exit.SetCaption(TextExit());
    exit.OnClick = [this](Cause) { Unload(); };
  }
};

}  // namespace

void StartProgram(Application& app) { app.forms().Instance<StartupPlaceholder>(app.forms()).Show(); }

}  // namespace virdal::gui
