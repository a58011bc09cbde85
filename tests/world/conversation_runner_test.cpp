// The conversation runner on small talk files of our own: answers, jumps,
// result codes, redirects, tags, random talk and the raw line reader.
#include <allegro.h>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/scramble.h"
#include "base/utilities.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "support/fresh_game.h"
#include "support/headless.h"
#include "talk/conversation.h"
#include "ui/frame_state.h"
#include "ui/message_window.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"

using platform::script_key;

namespace {

class ConversationTest : public test::FreshGame {
 protected:
  void SetUp() override {
    FreshGame::SetUp();
    kept_back_ = back_buffer;
    back_buffer = create_bitmap_ex(8, 640, 480);
    std::filesystem::create_directories("Talk");
  }
  void TearDown() override {
    destroy_bitmap(back_buffer);
    back_buffer = kept_back_;
    FreshGame::TearDown();
  }
  // Stores the plain text scrambled as the game keeps it.
  void write_talk(const char *name, const std::string &plain) {
    std::string path = std::string("Talk/") + name + ".tlk";
    FILE *f = std::fopen(path.c_str(), "wb");
    for (unsigned char c : plain) std::fputc(scramble_byte(c), f);
    std::fclose(f);
  }
  int run(const char *name, int node) {
    conversation_node = node;
    copy_text(text_line_buffer, "Tester");
    return run_conversation(name, 0, 0);
  }
  void enter() { script_key(KEY_ENTER, 13); }
  void up() { script_key(KEY_UP, 0); }
  void down() { script_key(KEY_DOWN, 0); }

  test::TempDir dir_;
  BITMAP *kept_back_ = nullptr;
};

const char *const three_nodes =
    "[Three]\n"
    "Line1=Hello_there.\n"
    "AChoice1=Go on.\n"
    "BChoice2=\n"
    "CChoice3=Leave.\n"
    "Goto1=10\n"
    "Goto2=5001\n"
    "Goto3=-2\n"
    "Line10=Second node.\n"
    "AChoice10=Trade.\n"
    "BChoice11=Odd jump.\n"
    "Goto10=666\n"
    "Goto11=5004\n"
    "Line5004=Followed as a node.\n"
    "AChoice5004=Bye.\n"
    "Goto5004=-2\n";

TEST_F(ConversationTest, ADamagedTalkFileEndsTheTalkWithItsBox) {
  write_talk("Odd", "[Odd]\nTag1=1\nLine1=\xfd\x80\x80\x80\x80\x80\nAChoice1=Bye.\nGoto1=666\n");
  script_key(KEY_SPACE, ' ');
  EXPECT_EQ(run("Odd", 1), -2);
  EXPECT_TRUE(platform::script().keys.empty()) << "the box waits for its key";
  EXPECT_EQ(quest_vars[quest_bank_account], 0);  // no node was shown
}

std::string told;  // what the message window and the boxes showed
void note_told(const char *text) { told += text, told += '\n'; }

// The working copy of a talk that cannot be written whole is not run: a
// full disk (/dev/full takes no byte) leaves nothing of it, a disk that
// fills on the way (a limit on the size of files) a copy cut short whose
// first nodes would still read as a talk. Either way the copy is removed,
// the player is told which file could not be written and why, and the talk
// ends before any node is shown.
TEST_F(ConversationTest, AWorkingCopyThatCannotBeWrittenWholeIsToldAndRemoved) {
  if (!test::file_exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  std::string long_talk = "[Long]\nTag1=1\nLine1=Welcome.\nAChoice1=Bye.\nGoto1=666\n";
  for (int n = 0; long_talk.size() < 20000; ++n) long_talk += "Line" + std::to_string(100 + n) + "=More words.\n";
  write_talk("Long", long_talk);
  struct Case {
    const char *what;
    bool full_disk;  // else the disk fills after the first 4096 bytes
    const char *reason;
  } cases[] = {
      {"a full disk", true, "No space left on device"},
      {"a disk that fills on the way", false, "File too large"},
  };
  shown_text_hook = note_told;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    told.clear();
    platform::reset_script();
    quest_vars[quest_bank_account] = 0;
    std::filesystem::remove("tamv.tmp");
    if (c.full_disk) std::filesystem::create_symlink("/dev/full", "tamv.tmp");
    // Nothing of the test's own output may be left to write while the limit holds.
    std::fflush(stdout);
    std::fflush(stderr);
    rlimit kept_limit{};
    getrlimit(RLIMIT_FSIZE, &kept_limit);
    auto *kept_signal = std::signal(SIGXFSZ, SIG_IGN);
    if (!c.full_disk) {
      rlimit small = kept_limit;
      small.rlim_cur = 4096;
      setrlimit(RLIMIT_FSIZE, &small);
    }
    script_key(KEY_SPACE, ' ');
    enter();
    const int result = run("Long", 1);
    setrlimit(RLIMIT_FSIZE, &kept_limit);
    std::signal(SIGXFSZ, kept_signal);
    EXPECT_EQ(result, -2);
    EXPECT_NE(told.find(std::string("Tamvorisk could not write tamv.tmp (") + c.reason +
                        "). Perhaps the disk is full or write-protected. Please make room and try again. (space)"),
              std::string::npos)
        << "told: " << told;
    EXPECT_EQ(quest_vars[quest_bank_account], 0) << "a node of the talk was shown";
    EXPECT_FALSE(std::filesystem::is_symlink("tamv.tmp"));
    EXPECT_FALSE(std::filesystem::exists("tamv.tmp"));
  }
  shown_text_hook = nullptr;
}

TEST_F(ConversationTest, AnswersJumpAndHandBackTheirCodes) {
  write_talk("Three", three_nodes);
  enter();
  enter();  // A at node 1 leads to 10, A there returns 666
  EXPECT_EQ(run("Three", 1), 666);
  EXPECT_EQ(conversation_node, 10);  // the node of the last answer, never the code

  up();  // from A up to the last row: C
  enter();
  EXPECT_EQ(run("Three", 1), -2);

  down();  // the empty B between A and C can be chosen: 5001 gives 5
  enter();
  EXPECT_EQ(run("Three", 1), 5);

  down();
  down();
  down();  // C, then round to A
  enter();
  enter();
  EXPECT_EQ(run("Three", 1), 666);

  enter();
  down();
  enter();  // 5004 is no code: it is followed as a node
  enter();
  EXPECT_EQ(run("Three", 1), -2);
  EXPECT_EQ(conversation_node, 5004);
}

TEST_F(ConversationTest, OtherKeysAndEscOnlyRedrawTheRow) {
  write_talk("Three", three_nodes);
  script_key(KEY_ESC, 27);
  script_key(KEY_X, 'x');
  enter();
  enter();
  EXPECT_EQ(run("Three", 1), 666);
  EXPECT_EQ(conversation_answer_count, 2);
}

TEST_F(ConversationTest, ANodeWithoutAnswersEndsTheTalk) {
  write_talk("Mute", "[Mute]\nLine1=Nothing to say.\nAChoice1=Hm.\nGoto1=20\nLine20=Silence.\n");
  enter();
  up();  // nothing to highlight: the selection stays on row 0
  enter();
  EXPECT_EQ(run("Mute", 1), -2);
  EXPECT_EQ(conversation_answer_count, 0);
  EXPECT_EQ(conversation_selected_answer, 0);
}

TEST_F(ConversationTest, AMissingTalkFileEndsAtOnce) {
  EXPECT_EQ(run("Nobody", 1), -2);
}

TEST_F(ConversationTest, RedirectShowsOtherTextAndTagButKeepsOwnAnswers) {
  characters[0] = Character{};
  std::strcpy(characters[0].name, "Ann");
  add_item_by_names(0, "Remu's painting", "Remu's painting");
  write_talk("Redir",
             "[Redir]\n"
             "UseOtherConv1=50\n"
             "Tag50=4\n"
             "Line50=Painted words.\n"
             "AChoice1=Mine.\n"
             "Goto1=667\n"
             "AChoice50=Theirs.\n"
             "Goto50=668\n");
  enter();
  EXPECT_EQ(run("Redir", 1), 667);
  EXPECT_STREQ(conversation_answers[0], "Mine.");
  EXPECT_EQ(quest_vars[quest_remu_gift], 2);
  EXPECT_EQ(remove_item_from_party("Remu's painting", 0), 0);
}

// A talk file may name any 32-bit node: the keys numbered from it are formed
// wide, so those past the last number are simply absent.
TEST_F(ConversationTest, NodeNumbersAtTheEndsOfThirtyTwoBitsFormTheirKeys) {
  for (const char *redirect : {"2147483647", "-2147483648", "50"}) {
    SCOPED_TRACE(redirect);
    quest_vars[quest_bank_account] = 0;
    write_talk("Edge", std::string("[Edge]\nUseOtherConv1=") + redirect + "\nTag" + redirect + "=1\nLine" +
                           redirect + "=Far_words.\nAChoice1=Bye.\nGoto1=-2\n");
    enter();
    EXPECT_EQ(run("Edge", 1), -2);
    EXPECT_EQ(quest_vars[quest_bank_account], 1);  // the text, and its tag, of the node redirected to
  }
  write_talk("Top",
             "[Top]\n"
             "AChoice1=Onward.\nGoto1=2147483646\n"
             "Line2147483646=Near_the_end.\n"
             "AChoice2147483646=Back.\nBChoice2147483647=Last.\n"
             "Goto2147483646=1\nGoto2147483647=669\n");
  enter();
  down();
  enter();
  EXPECT_EQ(run("Top", 1), 669);
  EXPECT_EQ(conversation_node, 2147483646);
  EXPECT_EQ(conversation_answer_count, 2);
  EXPECT_STREQ(conversation_answers[1], "Last.");
}

TEST_F(ConversationTest, RandomTalkByVariantOrByCount) {
  write_talk("Folk",
             "[Folk]\n"
             "Line1=Hi.\nAChoice1=Gossip?\nGoto1=6000\n"
             "Random3Line1=Variant_three.\n"
             "RandomChoice=Bye_then.\n");
  random_talk_variant = 3;
  enter();
  enter();  // the answer of the random talk returns 0 at once
  EXPECT_EQ(run("Folk", 1), 0);
  EXPECT_EQ(conversation_node, 6000);
  EXPECT_STREQ(conversation_answers[0], "Bye_then.");  // underscores stay
  EXPECT_EQ(conversation_answer_count, 1);
  EXPECT_STREQ(conversation_answers[5], "");

  write_talk("Many", "[Many]\nRandomCount=4\nRandomChoice=Ok\n");
  int draws[] = {2};
  feed_random(draws, 1);
  enter();
  EXPECT_EQ(run("Many", 6000), 0);
  EXPECT_EQ(random_talk_count, 4);
}

TEST_F(ConversationTest, RawValuesKeepTheirTextAndLoseTheLineEnd) {
  write_talk("Raw", "[Raw]\nLine1=__two blanks\nLine1=second wins not\nXLine2=no\nLast=end");
  ASSERT_EQ(prepare_talk_file("Raw"), 0);
  char v[400];
  EXPECT_STREQ(read_talk_value("Line1", v, sizeof v), "__two blanks");
  EXPECT_STREQ(read_talk_value("Line2", v, sizeof v), "");
  // The last line has no line end, so its last real character goes.
  EXPECT_STREQ(read_talk_value("Last", v, sizeof v), "en");
  char small[5];
  EXPECT_STREQ(read_talk_value("Line1", small, sizeof small), "__tw");
}

TEST_F(ConversationTest, ClearItemListEmptiesOnlyTheFirstSixtyNames) {
  characters[8] = Character{};
  for (int i = 0; i < 61; ++i) {
    std::strcpy(characters[8].backpack[i].name, "Rope");
    std::strcpy(characters[8].backpack[i].shown_name, "Rope");
    characters[8].backpack[i].charges = 3;
  }
  clear_item_list();
  EXPECT_STREQ(characters[8].backpack[59].name, "");
  EXPECT_STREQ(characters[8].backpack[59].shown_name, "");
  EXPECT_EQ(characters[8].backpack[59].charges, 3);
  EXPECT_STREQ(characters[8].backpack[60].name, "Rope");
}

}  // namespace
