#pragma once
// The user's locale named through LC_ALL for the life of the object, as a user's session names
// it; the earlier value is put back afterwards. Locales come from locales-all.

#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace fundara_test {

class UserLocale {
 public:
  explicit UserLocale(const char* name) {
    if (const char* v = std::getenv("LC_ALL")) saved_ = v;
    // A locale the system lacks would read as the "C" locale and pass for metric.
    if (const locale_t probe = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr))) {
      freelocale(probe);
    } else {
      ADD_FAILURE() << name << " is not installed (locales-all)";
    }
    ::setenv("LC_ALL", name, 1);
  }
  ~UserLocale() {
    if (saved_) ::setenv("LC_ALL", saved_->c_str(), 1);
    else ::unsetenv("LC_ALL");
  }
  UserLocale(const UserLocale&) = delete;
  UserLocale& operator=(const UserLocale&) = delete;

 private:
  std::optional<std::string> saved_;
};

}  // namespace fundara_test
