// The base stores an empty list: all its data lives in the model.
#include "tavo/exception.h"

#include "ItemFixture.h"

namespace drafel::testing {
namespace {

// Saves and loads an item through its list-stream interface, with a model behind it. Loading is
// judged from two sides: by the text left unread behind the list, and by the model's own saved
// form taken before and after.
class StoredFormTest : public ItemFixture {
  protected:
    Element point = addElement(kEndPointKind);
    IListStreamPersist& persist() { return *point.item; }
};

TEST_F(StoredFormTest, TheBaseWritesAnEmptyList) { EXPECT_EQ(save(persist()), "{}"); }

TEST_F(StoredFormTest, TheClassIdIsTheConcreteClasss) { EXPECT_EQ(persist().getClassId(), kTestItemClass); }

TEST_F(StoredFormTest, LoadingSkipsWhatANewerWriterPutThereAndChangesNothing) {
    point.model->setTabIndex(4);
    point.model->setRect({10, 20, 110, 60});
    // The model's saved form serves as a snapshot: one string comparison covers whatever it
    // stores, not just the two values set here.
    const std::string before = save(*tavo::queryInterface<IListStreamPersist>(point.model.get()));
    const char* forms[] = {"{}", "{1,\"text\",{2,{3}},#SGk=#}", "{{}}"};
    for (const char* form : forms) {
        // The appended ",7" must be all that remains, so the reader has to skip nested lists too
        // and stop right behind the outer closing brace.
        EXPECT_EQ(load(persist(), std::string(form) + ",7"), ",7") << form;
        EXPECT_EQ(save(*tavo::queryInterface<IListStreamPersist>(point.model.get())), before) << form;
    }
}

TEST_F(StoredFormTest, AStreamWithoutAListIsDamagedInput) {
    EXPECT_THROW(load(persist(), "7"), tavo::Exception);
}

}  // namespace
}  // namespace drafel::testing
