// Registry access over the user's and the installation's settings files.

#include "services/registry.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "scratch_environment.h"
#include "scratch_files.h"
#include "services/atomic_save.h"
#include "services/errors.h"
#include "services/settings_store.h"

namespace {

namespace fs = std::filesystem;
using fundara_test::file_contents;
using fundara_test::put_file;
using services::FixedText;

constexpr const char* kProduct = "Software\\Tarnwick Pty Ltd\\Fundara";

// Works on two settings files in a scratch folder: the user's, which stands behind HKCU and can be
// written, and the installation's, which answers for HKLM and is only read. Tests put file text in
// place, go through the registry calls and compare either what get returns or the whole file, so
// section order, comments and line ends count as well.
class Registry : public fundara_test::ScratchEnvironment {
 protected:
  std::string user_file() const { return at("home/config/Fundara/settings.ini"); }
  std::string system_file() const { return at("install/settings.ini"); }
  void user(const std::string& text) {
    // The folder must exist before the file can be put there; tests that skip this helper leave it
    // to the service to make the folder.
    fs::create_directories(at("home/config/Fundara"));
    put_file(user_file(), text);
  }

  struct Read {
    std::string text;
    int type;
    int size;
    int status;
  };
  static Read get(const std::string& key, const std::string& name, std::size_t length = 20) {
    // Filling with '#' shows up any character the call leaves unwritten, as the expected texts are
    // padded with blanks to the full length.
    std::vector<char> chars(length, '#');
    services::TextRef text(chars.data(), chars.size());
    Read r{};
    // The error number persists between calls, so it is cleared to make the status belong to this
    // read.
    services::ErrorNumberSet(0);
    services::IOsRegistryGet(key, &text, name, &r.type, &r.size);
    r.text.assign(chars.data(), chars.size());
    r.status = services::ErrorQuery(1);
    return r;
  }
};

TEST_F(Registry, RootNames) {
  struct Case {
    std::string name;
    int root;
  };
  // Long and short root names match in any case and with trailing blanks, but only as whole names:
  // HKLM2 is not taken for HKLM.
  const std::vector<Case> cases = {
      {"HKEY_LOCAL_MACHINE", services::kLocalMachine}, {"hklm", services::kLocalMachine},
      {"HkCu", services::kCurrentUser},                {"HKEY_CLASSES_ROOT", services::kClassesRoot},
      {"HKU", services::kUsers},                       {"hkey_dyn_data", services::kDynData},
      {"HKEY_PERFORMANCE_DATA", services::kPerformanceData},
      {"HKEY_CURRENT_CONFIG  ", services::kCurrentConfig},
      {"HKLM2", -1},                                   {"", -1},
      {"SOFTWARE", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(services::RegistryRootKey(c.name), c.root) << c.name;
}

TEST_F(Registry, ReadsTextsNumbersAndWhatIsMissing) {
  // Mixes LF and CRLF ends with lines that need care. The second prog must lose to the first, as
  // names ignore case, and the dword with two digits instead of eight must read as a missing
  // value, not as a number.
  user("; the user's settings\n"
       "[Software\\X]\r\n"
       "Prog=C:\\Prog\r\n"
       "count=dword:0000002a\n"
       "Broken=dword:2a\n"
       "Bytes=hex(3):01,02,ff\n"
       "Path=expand:$HOME/x\n"
       "@=default value\n"
       "prog=the second one does not count\n"
       "no equals sign here\n");
  const std::string blank(20, ' ');
  struct Case {
    std::string key, name;
    std::string text;
    int type, size, status;
  };
  // Type 1 is text and 2 is expandable text, whose $HOME is returned unexpanded. Type -2 means the
  // key exists but has no readable value of that name, and -1 that the key is not there. A root
  // without a subkey, or an unknown root, also sets error 1050.
  const std::vector<Case> cases = {
      {"hkcu\\Software\\X", "Prog", "C:\\Prog" + std::string(13, ' '), 1, 7, 0},
      {"HKEY_CURRENT_USER\\software\\x", "PROG  ", "C:\\Prog" + std::string(13, ' '), 1, 7, 0},
      {"HKCU\\Software\\X", "", "default value" + std::string(7, ' '), 1, 13, 0},
      {"HKCU\\Software\\X", "Path", "$HOME/x" + std::string(13, ' '), 2, 7, 0},
      {"HKCU\\Software\\X", "Broken", blank, -2, 0, 0},
      {"HKCU\\Software\\X", "Missing", blank, -2, 0, 0},
      {"HKCU\\Software\\Y", "Prog", blank, -1, 21, 0},
      {"HKCR\\Software\\X", "Prog", blank, -1, 21, 0},
      {"HKEY_LOCAL_MACHINE", "Prog", blank, -1, 0, 1050},
      {"HKXX\\Software\\X", "Prog", blank, -1, 0, 1050},
  };
  for (const Case& c : cases) {
    const Read r = get(c.key, c.name);
    EXPECT_EQ(r.text, c.text) << c.key << " " << c.name;
    EXPECT_EQ(r.type, c.type) << c.key << " " << c.name;
    EXPECT_EQ(r.size, c.size) << c.key << " " << c.name;
    EXPECT_EQ(r.status, c.status) << c.key << " " << c.name;
  }
  // Type and size alone.
  int type = 0, size = 0;
  // With a null text the call reports type and size without copying anything, so no buffer can be
  // too small.
  services::IOsRegistryGet("HKCU\\Software\\X", nullptr, "count", &type, &size);
  EXPECT_EQ(type, 4);
  EXPECT_EQ(size, 4);
  EXPECT_EQ(services::ErrorQuery(1), 0);
  services::IOsRegistryGet("HKCU\\Software\\X", nullptr, "Bytes", &type, &size);
  EXPECT_EQ(type, 3);
  EXPECT_EQ(size, 3);
  // A number's bytes as they are.
  const Read number = get("HKCU\\Software\\X", "count", 6);
  // The number 0x2a is stored as four bytes, lowest first: 2a 00 00 00. The text has 6 places, so
  // two blanks follow.
  EXPECT_EQ(number.text, std::string("\x2a\0\0\0  ", 6));
  // A value larger than the text: 1023 with its full size, and the text blank.
  const Read small = get("HKCU\\Software\\X", "", 5);
  EXPECT_EQ(small.status, 1023);
  EXPECT_EQ(small.type, 1);
  EXPECT_EQ(small.size, 13);
  EXPECT_EQ(small.text, "     ");
}

TEST_F(Registry, PutsGoToTheUserFileAndKeepTheRest) {
  user("; keep me\n[Software\\X]\nOld=1\n\n[Other]\nA=b\n");
  services::ErrorNumberSet(0);
  services::IOsRegistryPut("HKCU\\Software\\X", "abc", "Name");
  // The name matches Old in any case, so its line is rewritten in place with the new spelling. New
  // names go after the last value of the section, before the blank line that ends it.
  services::IOsRegistryPut("HKCU\\Software\\X", "replaced", "old");
  services::IOsRegistryPut("HKCU\\Software\\New\\Deeper", "value with trailing  ", "");
  // The last argument is the type; 4 makes a number of the four bytes, lowest first, so 01 00 00
  // 00 is written as dword:00000001.
  services::IOsRegistryPut("HKCU\\Software\\X", std::string("\x01\x00\x00\x00", 4), "n", 4);
  // A line feed would split the entry into two lines, so the text is written as hex bytes.
  services::IOsRegistryPut("HKCU\\Software\\X", "two\nlines", "t");
  // Written plainly, this text would be read back as a number that is malformed, so it goes out as
  // hex(1) to keep its type and characters.
  services::IOsRegistryPut("HKCU\\Software\\X", "dword:looks like a number", "d");
  EXPECT_EQ(services::ErrorQuery(1), 0);
  EXPECT_EQ(file_contents(user_file()),
            "; keep me\n[Software\\X]\nold=replaced\nName=abc\nn=dword:00000001\n"
            "t=hex(1):74,77,6f,0a,6c,69,6e,65,73\nd=hex(1):64,77,6f,72,64,3a,6c,6f,6f,6b,73,20,6c,69,6b,65,"
            "20,61,20,6e,75,6d,62,65,72\n\n[Other]\nA=b\n\n[Software\\New\\Deeper]\n@=value with trailing  \n");
  // What was put reads back, the text's stored bytes with their zero.
  char buffer[16];
  // The size goes in as the room in the buffer and comes out as the bytes stored. Here that is 4,
  // "abc" with its zero, whereas the size from IOsRegistryGet leaves the zero out.
  int size = sizeof buffer, type = 0;
  EXPECT_EQ(services::OsRegistryGetValue(services::kCurrentUser, "Software\\X", "Name", buffer, size, type), 0);
  EXPECT_EQ(type, 1);
  EXPECT_EQ(size, 4);
  EXPECT_EQ(std::memcmp(buffer, "abc", 4), 0);
  EXPECT_EQ(get("HKCU\\Software\\X", "t").text, "two\nlines" + std::string(11, ' '));
  EXPECT_EQ(get("HKCU\\Software\\X", "d", 30).text, "dword:looks like a number     ");
  const Read deeper = get("HKCU\\Software\\New\\Deeper", "", 30);
  EXPECT_EQ(deeper.text, "value with trailing" + std::string(11, ' '));
  // The two trailing blanks are part of the value, 19 + 2 = 21, although they cannot be told from
  // padding in the text.
  EXPECT_EQ(deeper.size, 21);
  // Parent keys exist through their subkeys.
  EXPECT_EQ(get("HKCU\\Software\\New", "x").type, -2);
}

TEST_F(Registry, UserFileIsMadeWhereXdgSays) {
  services::IOsRegistryPut("HKCU\\Software\\X", "v", "a");
  EXPECT_EQ(file_contents(user_file()), "[Software\\X]\na=v\n");
  EXPECT_EQ(fundara_test::mode_of(at("home/config/Fundara")), 0700u);
  set("XDG_CONFIG_HOME", "relative");
  // A relative XDG_CONFIG_HOME is ignored, as the XDG rules ask, and .config in the home folder is
  // used instead.
  services::IOsRegistryPut("HKCU\\Software\\X", "w", "a");
  EXPECT_EQ(file_contents(at("home/.config/Fundara/settings.ini")), "[Software\\X]\na=w\n");
}

TEST_F(Registry, OnlyTheUserFileIsWritten) {
  put_file(system_file(), "[Software\\X]\nA=system\n");
  // Each of these roots is refused before any file is touched: query 1 gives 13 and query 3 the
  // system's code. The loop clears the error so one refusal cannot stand in for the next.
  for (const std::string root : {"HKLM", "HKEY_LOCAL_MACHINE", "HKCR", "HKU", "HKCC"}) {
    services::ErrorNumberSet(0);
    services::IOsRegistryPut(root + "\\Software\\X", "new", "A");
    EXPECT_EQ(services::ErrorQuery(1), 13) << root;
    EXPECT_EQ(services::ErrorQuery(3), EACCES) << root;
  }
  EXPECT_EQ(file_contents(system_file()), "[Software\\X]\nA=system\n");
  EXPECT_FALSE(fs::exists(user_file()));
  EXPECT_EQ(get("HKLM\\Software\\X", "A").text, "system" + std::string(14, ' '));
  // The user root does not fall back on the installation's file, even for a key that exists there.
  EXPECT_EQ(get("HKCU\\Software\\X", "A").type, -1);
  // Names a line cannot hold are refused without touching the file.
  services::IOsRegistryPut("HKCU\\Software\\X", "v", "a=b");
  EXPECT_EQ(services::ErrorQuery(3), EINVAL);
  EXPECT_FALSE(fs::exists(user_file()));
}

TEST_F(Registry, FailedWriteKeepsTheUserFile) {
  user("[K]\nA=old\n");
  // Makes the write step fail as on a full disk. The old file must stay whole, which writing
  // straight over it could not promise.
  services::atomic_save_fault(services::SaveStep::write, ENOSPC);
  services::IOsRegistryPut("HKCU\\K", "new", "A");
  EXPECT_EQ(services::ErrorQuery(1), 13);
  EXPECT_EQ(services::ErrorQuery(3), ENOSPC);
  EXPECT_EQ(file_contents(user_file()), "[K]\nA=old\n");
}

TEST_F(Registry, InstallDirFromTheSystemFileElseTheInstallationFolder) {
  const std::string key = std::string("HKLM\\") + kProduct;
  // No installation file exists yet, so the folder itself is the answer, given as type 1 like a
  // stored text. The length of 256 leaves room for the scratch path.
  const Read fallback = get(key, "InstallDir", 256);
  EXPECT_EQ(fallback.type, 1);
  EXPECT_EQ(fallback.text.substr(0, fallback.text.find_last_not_of(' ') + 1), at("install"));
  EXPECT_EQ(fallback.size, static_cast<int>(at("install").size()));
  // Once the file holds the value, it wins over the folder. Its lower-case name still matches
  // InstallDir.
  put_file(system_file(), std::string("[") + kProduct + "]\ninstalldir=/opt/fundara\n");
  const Read stored = get(key, "InstallDir", 256);
  EXPECT_EQ(stored.type, 1);
  EXPECT_EQ(stored.text.substr(0, 12), "/opt/fundara");
  // Only the installation's file answers this way.
  EXPECT_EQ(get(std::string("HKCU\\") + kProduct, "InstallDir").type, -1);
}

TEST_F(Registry, HandleWrappers) {
  // The key A\B appears in two sections that differ in case, A\C exists only as the parent of
  // A\C\D, and Top is empty. The checks below depend on all three.
  user("[A\\B]\nv=1\n[A\\C\\D]\n[a\\b]\nw=2\n[Top]\n");
  int handle = 0;
  EXPECT_EQ(services::OsRegistryOpenKey(services::kCurrentUser, "A", handle), 0);
  EXPECT_GE(handle, services::kRegistryKeyBase);
  std::vector<std::string> names;
  FixedText<8> name{};
  int index = 0;
  // Indexes run from 0 until the code is not 0. The two A\B sections count as one subkey and C\D
  // shows up as C, so the loop stops at index 2 with code 1, the end of the list.
  for (int code; (code = services::OsRegistryEnumKey(handle, index, name)) == 0; ++index)
    names.emplace_back(name.trimmed());
  EXPECT_EQ(names, (std::vector<std::string>{"B", "C"}));
  EXPECT_EQ(services::OsRegistryEnumKey(handle, index, name), 1);
  FixedText<1> tiny{};
  // Even the one-letter name B is refused for a text of one character, with -2 instead of the 1
  // that marks the end.
  EXPECT_EQ(services::OsRegistryEnumKey(handle, 0, tiny), -2);
  EXPECT_EQ(services::OsRegistryEnumKey(services::kCurrentUser, 1, name), 0);  // a root enumerates too
  EXPECT_EQ(std::string(name.trimmed()), "Top");
  EXPECT_EQ(services::OsRegistryCloseKey(handle), 0);
  // After the close the handle is no longer valid and gives -1, which differs from both the end of
  // the list and a name too long.
  EXPECT_EQ(services::OsRegistryEnumKey(handle, 0, name), -1);
  EXPECT_EQ(services::OsRegistryOpenKey(services::kCurrentUser, "Nope", handle), ENOENT);
  // A failed open also sets the handle to 0, so the closed number does not linger in the variable.
  EXPECT_EQ(handle, 0);

  // A key with subkeys stays; then its subkeys go, then it.
  EXPECT_EQ(services::OsRegistryDeleteKey(services::kCurrentUser, "A\\C"), ENOTEMPTY);
  // A\C had no section of its own, so it vanishes with its last subkey and needs no delete.
  EXPECT_EQ(services::OsRegistryDeleteKey(services::kCurrentUser, "A\\C\\D"), 0);
  EXPECT_EQ(services::OsRegistryDeleteValue(services::kCurrentUser, "A\\B", "V"), 0);
  EXPECT_EQ(services::OsRegistryDeleteValue(services::kCurrentUser, "A\\B", "V"), ENOENT);
  EXPECT_EQ(services::OsRegistryDeleteValue(services::kCurrentUser, "Nope", "V"), ENOENT);
  // Both spellings of the section go, the second one with its w=2 included; otherwise the file
  // would not end up as Top alone.
  EXPECT_EQ(services::OsRegistryDeleteKey(services::kCurrentUser, "A\\B"), 0);
  EXPECT_EQ(services::OsRegistryDeleteKey(services::kLocalMachine, "A"), EACCES);
  EXPECT_EQ(file_contents(user_file()), "[Top]\n");
}

// A line that ends in CR (the reader drops only the CR before each LF) is written so that it
// reads back whole: "[]\r" is no section header, and must not become one once written, or a
// value set after it would land in the root. The first case is the fuzzer's finding.
TEST(SettingsDocument, LinesEndingInCarriageReturnReadBackAsTheyWere) {
  const std::string odd(11, '\xff');
  const std::vector<std::string> files = {
      "i" + odd + "\n[i" + odd + "]\n[]\r\r",
      "[Top]\n[]\r\r\nname=x\r\r\n",
      "[Top]\r\r\n[Top]\r\n\r\r\r\n",
  };
  for (const std::string& file : files) {
    services::SettingsDocument doc = services::SettingsDocument::parse(file);
    // Only the first file starts with 'i'; the other two use Top. The key must name a section that
    // the file already has, so that the value is set among the odd lines.
    const std::string key = file.front() == 'i' ? "i" + odd : "Top";
    // The file's own text serves as the value. It contains line feeds, so it is encoded as hex and
    // fits on one line.
    const std::string raw = services::settings_value_encode(1, file);
    doc.set(key, "Value", raw);
    const std::string written = doc.text();
    const services::SettingsDocument again = services::SettingsDocument::parse(written);
    std::string back;
    EXPECT_TRUE(again.find(key, "Value", back)) << written;
    EXPECT_EQ(back, raw) << written;
    // Parsing and writing once more must change nothing; a carriage return lost or added on each
    // pass would show here.
    EXPECT_EQ(again.text(), written) << "every line as it was";
  }
}

TEST(SettingsValues, EncodeAndDecodeRoundTrip) {
  struct Case {
    int type;
    std::string bytes;
    std::string raw;
  };
  // Each row holds in both directions. A leading blank forces hex, and type 4 becomes a dword only
  // with exactly four bytes, lowest first, so "ab" falls back to hex(4). The type in brackets is
  // itself hexadecimal, which makes 11 a b, and an empty list of bytes is valid.
  const std::vector<Case> cases = {
      {1, "plain", "plain"},
      {1, "", ""},
      {1, " leading", "hex(1):20,6c,65,61,64,69,6e,67"},
      {2, "%X%", "expand:%X%"},
      {4, std::string("\x78\x56\x34\x12", 4), "dword:12345678"},
      {4, "ab", "hex(4):61,62"},
      {7, std::string("a\0b\0", 4), "hex(7):61,00,62,00"},
      {11, "", "hex(b):"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(services::settings_value_encode(c.type, c.bytes), c.raw);
    int type = 0;
    std::string bytes;
    ASSERT_TRUE(services::settings_value_decode(c.raw, type, bytes)) << c.raw;
    EXPECT_EQ(type, c.type) << c.raw;
    EXPECT_EQ(bytes, c.bytes) << c.raw;
  }
  // Each text breaks one rule of the format: a dword takes exactly eight hex digits, each byte
  // exactly two, a comma must be followed by another byte, and the type must be a hex number with
  // its bracket closed.
  for (const std::string bad : {"dword:123", "dword:1234567g", "hex(3):1,2", "hex(3):01,", "hex(zz):01",
                                "hex(3:01", "dword:123456789"}) {
    int type = 0;
    std::string bytes;
    EXPECT_FALSE(services::settings_value_decode(bad, type, bytes)) << bad;
  }
}

}  // namespace
