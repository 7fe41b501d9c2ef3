// scripts/check-layers on a small checkout of the test's own: a file planted in it includes
// another layer's header in one of the ways the compiler accepts, or stands outside every folder,
// and the check refuses it (naming the file and line) or lets it pass.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

extern char** environ;

namespace virdal {
namespace check_layers_test {

namespace fs = std::filesystem;
using test_support::FileBytes;
using test_support::ScratchFolder;
using test_support::WriteFileBytes;

const fs::path kScript = fs::path(VIRDAL_SOURCE_DIR) / "scripts" / "check-layers";

// A header in each room of gui/ and in a few layers of src/, two of them peers.
const std::vector<std::string> kHeaders{
    "src/platform/port.h",  "src/common/app.h",    "src/files/file.h",   "src/items/item.h",
    "src/table_files/table.h", "src/shell/shell.h", "gui/platform/qt.h",  "gui/views/window_host.h",
    "gui/end/end.h",        "gui/start/start.h",
};

struct Checked {
  int status = -1;
  std::string errors;
};

// A checkout of headers that include nothing, with one file planted in it, and the check's verdict.
class SmallCheckout {
 public:
  SmallCheckout() {
    for (const std::string& header : kHeaders) Write(header, "#pragma once\n");
    Write("gui/platform/README.md", "The Qt side of the platform.\n");
  }

  fs::path root() const { return folder_ / "checkout"; }

  void Write(const std::string& file, const std::string& text) const {
    fs::create_directories((root() / file).parent_path());
    WriteFileBytes(root() / file, text);
  }

  Checked Check() const {
    const fs::path errors = folder_ / "errors";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string script = kScript.string(), tree = root().string();
    std::vector<char*> argv{const_cast<char*>("bash"), const_cast<char*>(script.c_str()),
                            const_cast<char*>(tree.c_str()), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, "bash", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Checked checked;
    int status = 0;
    if (error == 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) checked.status = WEXITSTATUS(status);
    checked.errors = FileBytes(errors);
    return checked;
  }

 private:
  ScratchFolder folder_;
};

struct Planted {
  const char* how;
  std::string file;
  std::string text;
  // What the check's refusal names ("file:line:"); empty where the check lets the file pass.
  std::string refusal;
};

// Includes of a room above, of a layer above, of a peer and of the front end from src/, in every
// form the compiler follows.
std::vector<Planted> Refused() {
  const std::string views = "gui/views/window_host.h";
  return {
      {"the tree's own path", "gui/platform/a.cpp", "#include \"" + views + "\"\n", "gui/platform/a.cpp:1:"},
      {"a path beside the file", "gui/platform/a.cpp", "#include <QWidget>\n#include \"../views/window_host.h\"\n",
       "gui/platform/a.cpp:2:"},
      {"angle brackets", "gui/platform/a.cpp", "#include <" + views + ">\n", "gui/platform/a.cpp:1:"},
      {"blanks after the #", "gui/platform/a.h", "#pragma once\n# include \"" + views + "\"\n", "gui/platform/a.h:2:"},
      {"tabs and no blank before the name", "gui/platform/a.cpp", "\t#\tinclude<" + views + ">\n",
       "gui/platform/a.cpp:1:"},
      {"comments around the #", "gui/platform/a.cpp", "/* the views */ # /**/ include \"../views/window_host.h\"\n",
       "gui/platform/a.cpp:1:"},
      {"after a comment of many lines", "gui/platform/a.cpp", "/* the\n   views */ #include \"../views/window_host.h\"\n",
       "gui/platform/a.cpp:2:"},
      {"a continued line", "gui/platform/a.cpp", "#inc\\\nlude \"../views/window_host.h\"\n", "gui/platform/a.cpp:1:"},
      {"the digraph of #", "gui/platform/a.cpp", "%:include \"../views/window_host.h\"\n", "gui/platform/a.cpp:1:"},
      {"include_next", "gui/platform/a.cpp", "#include_next <" + views + ">\n", "gui/platform/a.cpp:1:"},
      {"a path through other folders", "gui/platform/a.cpp", "#include \"../start/../views/./window_host.h\"\n",
       "gui/platform/a.cpp:1:"},
      {"the checkout's own path, absolute", "gui/platform/a.cpp", "#include \"@/" + views + "\"\n",
       "gui/platform/a.cpp:1:"},
      {"after a string and a character that hold comment marks", "gui/platform/a.cpp",
       "const char* all = \"/*\"; char quote = '\"'; int n = 1'000;\n#include \"../views/window_host.h\"\n",
       "gui/platform/a.cpp:2:"},
      {"a macro's name", "gui/views/a.cpp", "#define VIEWS \"window_host.h\"\n#include VIEWS\n", "gui/views/a.cpp:2:"},
      {"a layer above, in src/'s own form", "src/common/a.cpp", "#include \"files/file.h\"\n", "src/common/a.cpp:1:"},
      {"a layer above, beside the file", "src/common/a.cpp", "#include \"../files/file.h\"\n", "src/common/a.cpp:1:"},
      {"a layer above, in angle brackets", "src/common/a.cpp", "#include <files/file.h>\n", "src/common/a.cpp:1:"},
      {"a peer", "src/items/a.cpp", "#include \"../table_files/table.h\"\n", "src/items/a.cpp:1:"},
      {"the front end from src/", "src/shell/a.cpp", "#include <gui/platform/qt.h>\n", "src/shell/a.cpp:1:"},
      {"the front end from src/, beside the file", "src/shell/a.cpp", "#include \"../../gui/platform/qt.h\"\n",
       "src/shell/a.cpp:1:"},
      {"a source file straight in gui/", "gui/stray.cpp", "int stray;\n", "gui/stray.cpp"},
      {"a header straight in src/", "src/stray.h", "#pragma once\n", "src/stray.h"},
      {"a folder on no layer", "gui/extra/a.cpp", "int extra;\n", "gui/extra/"},
  };
}

// Includes of the own folder, of lower layers and of src/ from gui/; and lines the compiler does not
// take for includes of a room above.
std::vector<Planted> Passed() {
  return {
      {"lower rooms and src/", "gui/views/a.cpp",
       "#include \"window_host.h\"\n#include \"../platform/qt.h\"\n#include <gui/platform/qt.h>\n"
       "#include \"common/app.h\"\n#include <shell/shell.h>\n#include \"src/files/file.h\"\n#include <QWidget>\n",
       ""},
      {"lower layers", "src/files/a.cpp", "#include \"../common/app.h\"\n#include <platform/port.h>\n#include \"file.h\"\n",
       ""},
      {"comments, strings and other directives", "gui/platform/a.cpp",
       "// #include \"../views/window_host.h\"\n/*\n#include \"../views/window_host.h\"\n*/\n"
       "const char* raw = R\"x(\n#include \"../views/window_host.h\"\n)x\";\n#included \"../views/window_host.h\"\n",
       ""},
      {"a header that is not there", "gui/platform/a.cpp", "#include \"views/window_host.h\"\n", ""},
      {"a README straight in gui/", "gui/README.md", "# include \"views/window_host.h\"\n", ""},
  };
}

TEST(CheckLayersTest, AnIncludeOfALayerAboveIsRefusedInEveryFormTheCompilerFollows) {
  for (const Planted& planted : Refused()) {
    SCOPED_TRACE(planted.how);
    const SmallCheckout checkout;
    std::string text = planted.text;
    if (const auto at = text.find("@/"); at != std::string::npos) text.replace(at, 1, checkout.root().string());
    checkout.Write(planted.file, text);
    const Checked checked = checkout.Check();
    EXPECT_EQ(checked.status, 1);
    EXPECT_NE(checked.errors.find(planted.refusal), std::string::npos) << checked.errors;
  }
}

TEST(CheckLayersTest, IncludesOfTheOwnFolderAndTheLayersBelowPass) {
  {
    const SmallCheckout checkout;
    const Checked checked = checkout.Check();
    EXPECT_EQ(checked.status, 0) << checked.errors;
  }
  for (const Planted& planted : Passed()) {
    SCOPED_TRACE(planted.how);
    const SmallCheckout checkout;
    checkout.Write(planted.file, planted.text);
    const Checked checked = checkout.Check();
    EXPECT_EQ(checked.status, 0) << checked.errors;
    EXPECT_EQ(checked.errors, "");
  }
}

}  // namespace check_layers_test
}  // namespace virdal
