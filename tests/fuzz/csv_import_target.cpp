// A table point file (*.csv) imported on every screen that imports one; the first byte picks the
// screen, the second the table shown on the screens whose table area also holds the user sensor
// tables, the rest is the file. No cell may take the configuration file's separator (a comma),
// and an import that reports a line it cannot take leaves every cell as it was.
#include <string>
#include <vector>

#include "common/screen_id.h"
#include "fuzz_target.h"
#include "linearizer/linearizer_reset.h"
#include "support/family_fixture.h"
#include "table_files/csv_import.h"
#include "tables/user_table_grid.h"

namespace virdal::fuzz {

namespace {

constexpr ScreenId kImportingScreens[] = {
    ScreenId::QyConfig,      ScreenId::UnivConfig,    ScreenId::QyConfig_V3,   ScreenId::g2QyConfig,
    ScreenId::g2UnivConfig,  ScreenId::g2QyConfig_V2, ScreenId::g2QyConfig_V3, ScreenId::g2QyConfig_V4,
    ScreenId::g2QyConfig_V5, ScreenId::g8QyConfig,
};

constexpr const char* kGrids[] = {"LnrFlexGrid", "TCFlexGrid", "RTDFlexGrid"};

// Every cell text of the screen's table grids, row by row.
std::vector<std::string> Cells(const ConfigScreen& screen) {
  std::vector<std::string> cells;
  for (const char* name : kGrids) {
    const Grid* grid = screen.Find<Grid>(name);
    if (!grid) continue;
    for (int row = 0; row < grid->Rows(); ++row)
      for (int col = 0; col < grid->Cols(); ++col) cells.push_back(grid->TextMatrix(row, col));
  }
  return cells;
}

// The table the file is read into: the linearizer, or a user sensor table where the screen has them.
void ShowTable(ConfigScreen& screen, std::uint8_t choice) {
  const bool shared_area = screen.Find<Grid>("TCFlexGrid") != nullptr;
  if (!shared_area) return;
  ResetLinearizerGrid(screen);
  if (choice % 3 == 1) LayoutTcGrid(screen, true);
  if (choice % 3 == 2) LayoutRtdGrid(screen, true);
}

}  // namespace

void FuzzCsvImport(FuzzInput input) {
  InputCursor cursor(input);
  const ScreenId id = kImportingScreens[cursor.Byte() % std::size(kImportingScreens)];
  const std::uint8_t table = cursor.Byte();
  test_support::FamilyFixture fixture(id);
  ConfigScreen& screen = fixture.Show();
  fixture.headless.messages.AcceptOkBoxes(true);
  ShowTable(screen, table);
  const std::vector<std::string> before = Cells(screen);
  const std::filesystem::path path = fixture.folder.path() / "in.csv";
  WriteInputFile(path, cursor.Rest());
  fixture.headless.files.Choose(path.string());
  fixture.headless.messages.ClearLog();
  cmd_csvFileOpen_Click(screen);

  const std::vector<std::string> after = Cells(screen);
  for (const std::string& cell : after) Expect(cell.find(',') == std::string::npos, "a cell holds a comma: " + cell);
  const auto& boxes = fixture.headless.messages.Log();
  const bool refused = !boxes.empty() && boxes.front().prompt.find("読み込めません") != std::string::npos;
  if (refused) Expect(after == before, "a refused file changed the table");
}

}  // namespace virdal::fuzz
