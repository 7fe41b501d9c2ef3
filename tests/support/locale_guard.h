#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cctype>
#include <string>

namespace virdal::test_support {

// Switches the whole process to a locale and restores the previous one at the end. Active() is
// false when the system does not have that locale.
class LocaleGuard {
 public:
  explicit LocaleGuard(const char* name) : previous_(std::setlocale(LC_ALL, nullptr)) {
    active_ = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~LocaleGuard() { std::setlocale(LC_ALL, previous_.c_str()); }
  LocaleGuard(const LocaleGuard&) = delete;
  LocaleGuard& operator=(const LocaleGuard&) = delete;

  bool Active() const { return active_; }

 private:
  std::string previous_;
  bool active_ = false;
};

struct NumberTestLocale {
  const char* name;
  const char* decimal_point;
};

// Number handling must give the same results under the plain C locale and under a comma-decimal
// one; scripts/setup generates the latter.
inline const NumberTestLocale kNumberTestLocales[] = {{"C", "."}, {"de_DE.UTF-8", ","}};

// Runs each test of a suite once per locale of kNumberTestLocales, skipping a locale that is not
// installed.
class UnderEachNumberLocale : public ::testing::TestWithParam<NumberTestLocale> {
 protected:
  void SetUp() override {
    if (!locale_.Active()) GTEST_SKIP() << "locale " << GetParam().name << " is not installed";
    ASSERT_STREQ(std::localeconv()->decimal_point, GetParam().decimal_point);
  }

 private:
  LocaleGuard locale_{GetParam().name};
};

inline std::string LocaleTestName(const ::testing::TestParamInfo<NumberTestLocale>& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

}  // namespace virdal::test_support
