/*
 * Turns reference files into sensor table files, one for each sourced entry of kSensorTables.
 * GenerateAllTables first matches the reference folder against the list, then has GenerateTable
 * read, check, build and write each table in list order. Entries that are not sourced get a line
 * in the report, with the reason looked up by file name. Errors travel as exceptions and end the
 * run, so tables written before the fault stay in the output folder.
 */
#include "tablegen/generator.h"

#include <algorithm>

#include "tablegen/reference_reader.h"
#include "tablegen/table_file.h"
#include "tablegen/table_points.h"

namespace virdal::tablegen {
namespace {

struct NotShipped {
  std::string_view file_name;
  std::string_view reason;
};

constexpr NotShipped kNotShipped[] = {
    {"TC_TypeU_10.tct",
     "no reference function: DIN 43710 defines type U by its table, of which only 100 deg C steps were found"},
    {"TC_TypeL_11.tct",
     "no reference function: DIN 43710 defines type L by its table, of which only 100 deg C steps up to "
     "400 deg C were found"},
    {"RTD03_Pt50_81.tct", "no source: that it is the 1981 JIS platinum curve with R0 = 50 ohm is a hypothesis only"},
    {"RTD04_Ni508.tct", "no source: neither an equation nor a table was found"},
    {"RTD07_Cu10.tct", "no source: neither an equation nor a table was found"},
};

// A reference file that no sourced table uses would be a misnamed or forgotten table.
void ExpectEveryReferenceUsed(const std::filesystem::path& reference_folder) {
  for (const auto& file : std::filesystem::directory_iterator(reference_folder)) {
    if (file.path().extension() != ".txt") continue;
    const bool used = std::ranges::any_of(kSensorTables, [&](const SensorTableEntry& table) {
      // Both paths start with the same folder argument, so the match depends on the file name
      // alone.
      return table.sourced && ReferenceFileOf(table, reference_folder) == file.path();
    });
    if (!used) throw TableGenError(file.path().string() + ": no sourced table has this name");
  }
}

}  // namespace

std::filesystem::path ReferenceFileOf(const SensorTableEntry& table, const std::filesystem::path& reference_folder) {
  return (reference_folder / table.file_name).replace_extension(".txt");
}

std::string_view NotShippedReason(const SensorTableEntry& table) {
  for (const NotShipped& entry : kNotShipped)
    if (entry.file_name == table.file_name) return entry.reason;
  // Reached by an unsourced table without an entry in kNotShipped, so a newly listed one still
  // gets a report line.
  return "no sourced reference function";
}

void GenerateTable(const SensorTableEntry& table, const std::filesystem::path& reference_folder,
                   const std::filesystem::path& output_folder) {
  const ReferenceData reference = ReadReferenceFile(ReferenceFileOf(table, reference_folder));
  // The reader has already tied mV to polynomial segments and ohm to RTD curves, so this test also
  // keeps a thermocouple's polynomials from being used for an RTD entry.
  const ReferenceUnit expected =
      table.kind == SensorKind::kThermocouple ? ReferenceUnit::kMillivolt : ReferenceUnit::kOhm;
  if (reference.unit != expected)
    throw TableGenError(std::string(table.file_name) + ": the reference gives the wrong unit for its kind of sensor");
  const SensorTable points = BuildTablePoints(table, reference);
  // Created only after reading, the unit test and the building of the points have passed, so a
  // fault in those leaves no new folder or file behind.
  std::filesystem::create_directories(output_folder);
  WriteTableFile(output_folder / table.file_name, points);
}

void GenerateAllTables(const std::filesystem::path& reference_folder, const std::filesystem::path& output_folder,
                       std::ostream& report) {
  // Runs before the first write, so a stray .txt file stops the run with the output folder
  // untouched.
  ExpectEveryReferenceUsed(reference_folder);
  for (const SensorTableEntry& table : kSensorTables) {
    if (table.sourced) {
      GenerateTable(table, reference_folder, output_folder);
    } else {
      report << table.file_name << " not written: " << NotShippedReason(table) << '\n';
    }
  }
}

}  // namespace virdal::tablegen
