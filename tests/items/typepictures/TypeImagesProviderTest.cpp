// The module's type pictures: what the provider answers for the types of the
// platform's strip, the images it cuts from the module's picture strip, and what it
// declines or passes on to the platform's strip.
#include <gtest/gtest.h>

#include "module/ClassList.h"
#include "items/TypeImageSource.h"
#include "items/TypeImagesProvider.h"
#include "platform/catalog.h"
#include "services/appearance_service.h"
#include "services/picture_service.h"
#include "services/type_picture_strip.h"
#include "tavo/script_context.h"
#include "TypePictureFakes.h"

using namespace drafel;
using namespace typepictures_test;

namespace {

// Tests the provider from two sides: against the standard process's own strip, where cell indexes
// and strip URLs are read back from the pictures, and against recording fakes registered in place
// of platform classes, where the calls and their arguments are compared. Replaced classes, picture
// sizes and appearance settings have to be in place before makeProvider runs, because the provider
// gets its platform strip and loads the module's picture while it is being made. The remaining
// tests cover failed loads, interface identity, object lifetime and a provider made with no
// current process.
constexpr GUID kSchemaFieldType = com::guid("C3BE2DA9-8938-4990-B8F1-A59A651B53F2");
constexpr GUID kForeignType = com::guid("0F0F0F0F-1234-4321-8888-000000000077");
const orsa::BasicString kStripUrl = u"tqres://drafel/TypesImages.png";

class TypePicturesTest : public ::testing::Test {
  protected:
    void SetUp() override { process_ = platform::createStandardProcess(); }
    void TearDown() override {
        // The cut list is static and holds bare image pointers, so entries left here would outlive
        // the process and be counted in the next test.
        RecordingImageStrip::cuts.clear();
        process_.reset();
        tavo::set_current_process(nullptr);
    }

    // A provider made by the module's registered creator, as the strip interface.
    tavo::InterfacePtr<ITypePictureStrip> makeProvider() {
        tavo::InterfacePtr<ITypePictureStrip> provider;
        // Creation goes through the module's class entry and not through the process, so it also
        // works once the current process has been set to null. The null first argument means the
        // provider is not aggregated.
        EXPECT_EQ(findClassEntry(clsid::kTypeImagesProvider)
                      ->createInstance(nullptr, ITypePictureStrip::iid, provider.putVoid()),
                  S_OK);
        return provider;
    }

    platform::PictureService& pictures() {
        return *platform::PictureService::from(static_cast<IUnknown*>(process_->getService(IPictureService::iid)));
    }
    platform::AppearanceService& appearance() {
        return *platform::AppearanceService::from(
            static_cast<IUnknown*>(process_->getService(IAppearanceService::iid)));
    }

    std::unique_ptr<TIKO_Process> process_;
};

// The cell a picture shows: its index and the URL of the strip image it was cut from.
struct CellSeen {
    // Stays at -2 when the picture is no cell. That differs from the cell indexes the tests expect
    // and from the -1 that getImageIndex gives for an unknown type.
    std::int32_t index = -2;
    orsa::BasicString stripUrl;
};

CellSeen cellOf(IUnknown* picture) {
    CellSeen seen;
    auto cell = tavo::queryInterface<IStripCell>(picture);
    if (!cell) return seen;
    seen.index = cell->getCellIndex();
    // A cell whose source is no picture image keeps its index but leaves the URL empty, so the
    // index check can pass while the URL check fails.
    if (auto image = tavo::queryInterface<IPictureImage>(cell->getSourceImage()))
        seen.stripUrl = image->getPicture().url().text();
    return seen;
}

// --- what the provider answers for each type --------------------------------------------

TEST_F(TypePicturesTest, EachTypeOfTheStripGetsTheCellAtItsImageIndex) {
    struct Case {
        const char* name;
        GUID type;
        std::int32_t index;
        std::int32_t position;
    };
    // The index is what getImageIndex answers and the position what findType answers. They are
    // equal for these two types, so only ForwardingTest, with 17 and 23, can tell the two answers
    // apart.
    const Case cases[] = {{"schema value", tavo::kSchemaValueTypeId, 0, 0}, {"schema field", kSchemaFieldType, 1, 1}};
    auto provider = makeProvider();
    ASSERT_TRUE(provider);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(provider->hasTypePicture(c.type));
        EXPECT_EQ(provider->getImageIndex(c.type), c.index);
        // Starts at a value that is neither a position nor the -1 of a failed search, so findType
        // has to write it.
        std::int32_t position = -5;
        EXPECT_TRUE(provider->findType(c.type, &position));
        EXPECT_EQ(position, c.position);

        tavo::InterfacePtr<IUnknown> picture;
        ASSERT_TRUE(provider->getTypePicture(c.type, 0, picture.put()));
        CellSeen seen = cellOf(picture.get());
        EXPECT_EQ(seen.index, c.index);
        EXPECT_EQ(seen.stripUrl, kStripUrl);
    }
}

TEST_F(TypePicturesTest, ATypeOutsideTheStripHasNoPicture) {
    auto provider = makeProvider();
    // ITypePictureStrip::iid is an id the provider answers to as an interface, yet it is not a
    // type in the strip and must fail like a foreign one.
    for (const GUID& type : {kForeignType, GUID{}, ITypePictureStrip::iid}) {
        EXPECT_FALSE(provider->hasTypePicture(type));
        EXPECT_EQ(provider->getImageIndex(type), -1);
        std::int32_t position = 5;
        EXPECT_FALSE(provider->findType(type, &position));
        // A failed search overwrites the caller's 5 with -1; it does not leave the variable alone.
        EXPECT_EQ(position, -1);
        // The junk value shows that a refused call clears the out pointer itself. It is a raw
        // pointer because a smart pointer would try to release the junk.
        IUnknown* picture = reinterpret_cast<IUnknown*>(0x1);
        EXPECT_FALSE(provider->getTypePicture(type, 0, &picture));
        EXPECT_EQ(picture, nullptr);
    }
}

TEST_F(TypePicturesTest, ListsTheTypesOfTheStripInItsOrder) {
    auto provider = makeProvider();
    const std::vector<GUID> expected{tavo::kSchemaValueTypeId, kSchemaFieldType};
    EXPECT_EQ(provider->getTypeCount(), 2);
    // The list starts with a foreign id, which must be gone afterwards: listTypes replaces the
    // contents and does not append.
    std::vector<GUID> listed{kForeignType};
    provider->listTypes(listed);
    EXPECT_EQ(listed, expected);
    for (std::int32_t i = 0; i < 2; ++i) {
        GUID type{};
        EXPECT_TRUE(provider->getTypeAt(i, &type));
        EXPECT_EQ(type, expected[static_cast<std::size_t>(i)]);
    }
    // Unlike findType, getTypeAt leaves the caller's value as it was on failure. The two positions
    // tried lie just outside the valid range of 0 to 1.
    GUID untouched = kForeignType;
    EXPECT_FALSE(provider->getTypeAt(2, &untouched));
    EXPECT_FALSE(provider->getTypeAt(-1, &untouched));
    EXPECT_EQ(untouched, kForeignType);
}

TEST_F(TypePicturesTest, AnImageByIndexIsThatCellOfTheModulesStrip) {
    auto provider = makeProvider();
    // Index 7 lies far past the two listed types and still gives a cell, so getImage is not
    // bounded by getTypeCount; the negative index is what gets refused.
    for (std::int32_t index : {0, 1, 7}) {
        tavo::InterfacePtr<IUnknown> picture;
        ASSERT_TRUE(provider->getImage(index, picture.put()));
        EXPECT_EQ(cellOf(picture.get()).index, index);
    }
    IUnknown* picture = nullptr;
    EXPECT_FALSE(provider->getImage(-1, &picture));
    EXPECT_EQ(picture, nullptr);
}

TEST_F(TypePicturesTest, LargeAndStatePicturesAreDeclinedWhereThePlatformsStripWouldGiveThem) {
    // The platform's strip fed by the module's own image source gives them ...
    tavo::InterfacePtr<ITypePictureStrip> platformStrip;
    ASSERT_TRUE(process_->createObject(platform::kTypePictureStripClass, ITypePictureStrip::iid,
                                       platformStrip.putVoid()));
    auto source = tavo::InterfacePtr<TypeImageSource>::adopt(com::makeObject<TypeImageSource>());
    EXPECT_EQ(source->initialize(), 0);
    // The strip accepts its image source through its second interface, IAttachedObjects, with the
    // source's interface id as the kind. ForwardingTest checks that the provider attaches its own
    // source under the same kind.
    tavo::queryInterface<IAttachedObjects>(platformStrip.get())->attachObject(source.get(), ITypeImageSource::iid);

    auto provider = makeProvider();
    for (const GUID& type : {tavo::kSchemaValueTypeId, kSchemaFieldType}) {
        tavo::InterfacePtr<IUnknown> given;
        EXPECT_TRUE(platformStrip->getLargeTypePicture(type, given.put()));
        EXPECT_TRUE(platformStrip->getTypeStatePicture(type, 1, given.put()));
        // ... the provider does not.
        IUnknown* picture = reinterpret_cast<IUnknown*>(0x1);
        EXPECT_FALSE(provider->getLargeTypePicture(type, &picture));
        EXPECT_EQ(picture, nullptr);
        for (std::int32_t state : {0, 1, 2}) {
            // The pointer is spoiled again for each state, so each call has to clear it; the null
            // left by the previous round would otherwise hide a call that writes nothing.
            picture = reinterpret_cast<IUnknown*>(0x1);
            EXPECT_FALSE(provider->getTypeStatePicture(type, state, &picture));
            EXPECT_EQ(picture, nullptr);
        }
    }
}

// --- what it passes on to the platform's strip ------------------------------------------

class ForwardingTest : public TypePicturesTest {
  protected:
    void SetUp() override {
        TypePicturesTest::SetUp();
        // The replacement needs the process from the base set-up and must come before
        // makeProvider, since the provider creates its strip while being made. Done later, the
        // provider would hold the standard strip and RecordingStrip::last would stay null.
        replaceClass(*process_, platform::kTypePictureStripClass, &com::createInstance<RecordingStrip>);
        provider_ = makeProvider();
        ASSERT_NE(RecordingStrip::last, nullptr);
        strip_ = RecordingStrip::last;
    }
    void TearDown() override {
        // The provider goes first, so that the strip and image source it holds are released while
        // the process still exists.
        provider_.reset();
        TypePicturesTest::TearDown();
    }
    tavo::InterfacePtr<ITypePictureStrip> provider_;
    // A borrowed pointer without a reference: the strip lives as long as provider_ holds it.
    RecordingStrip* strip_ = nullptr;
};

TEST_F(ForwardingTest, TheModulesImageSourceIsAttachedUnderItsInterfaceId) {
    EXPECT_EQ(strip_->attachedKind, ITypeImageSource::iid);
    auto source = tavo::queryInterface<ITypeImageSource>(strip_->attached.get());
    ASSERT_TRUE(source);
    tavo::InterfacePtr<IUnknown> image;
    IUnknown** slot = image.put();
    // The source returns the very slot it was given, after putting the cell into it.
    EXPECT_EQ(source->getImage(slot, 3), slot);
    EXPECT_EQ(cellOf(image.get()).index, 3);
    EXPECT_FALSE(tavo::queryInterface<ITypeImageSource>(provider_.get())) << "the source is the strip's, not ours";
    EXPECT_TRUE(strip_->calls.empty()) << "making the provider asks the strip nothing";
}

TEST_F(ForwardingTest, EveryOtherOperationGoesToThePlatformsStripWithItsArgumentsAndAnswers) {
    const GUID answer = RecordingStrip::kAnswer;
    // The strip has two interface bases, each with its own IUnknown. The cast takes the same path
    // as RecordingStrip::give, since a pointer through the other base would have a different
    // address and fail the comparisons below.
    IUnknown* stripAsPicture = static_cast<ITypePictureStrip*>(strip_);

    EXPECT_EQ(provider_->getTypeCount(), 41);
    tavo::InterfacePtr<IUnknown> picture;
    EXPECT_TRUE(provider_->getTypePicture(answer, 9, picture.put()));
    EXPECT_EQ(picture.get(), stripAsPicture);
    GUID type{};
    // Position -4 is outside any list, yet it arrives at the strip and its answer comes back: the
    // provider checks no range of its own.
    EXPECT_TRUE(provider_->getTypeAt(-4, &type));
    EXPECT_EQ(type, answer);
    // A foreign type gets true because the strip says so; the provider does not filter types
    // before asking.
    EXPECT_TRUE(provider_->hasTypePicture(kForeignType));
    EXPECT_EQ(provider_->getImageIndex(answer), 17);
    EXPECT_TRUE(provider_->getImage(12, picture.put()));
    EXPECT_EQ(picture.get(), stripAsPicture);
    std::int32_t position = 0;
    EXPECT_TRUE(provider_->findType(answer, &position));
    EXPECT_EQ(position, 23);
    std::vector<GUID> types;
    provider_->listTypes(types);
    EXPECT_EQ(types, std::vector<GUID>(3, answer));

    const std::vector<std::string> expected{"count",        "picture answer 9", "typeAt -4", "has other",
                                            "index answer", "image 12",         "find answer", "list"};
    // Comparing the whole log proves that each operation above made exactly one strip call, in
    // this order, with no extra queries in between.
    EXPECT_EQ(strip_->calls, expected);
}

TEST_F(ForwardingTest, LargeAndStatePicturesAnswerFalseWithoutAskingTheStrip) {
    IUnknown* picture = reinterpret_cast<IUnknown*>(0x1);
    // The recording strip would answer true and hand itself out here, so false with a null picture
    // can only be the provider's own answer.
    EXPECT_FALSE(provider_->getLargeTypePicture(RecordingStrip::kAnswer, &picture));
    EXPECT_EQ(picture, nullptr);
    EXPECT_FALSE(provider_->getTypeStatePicture(RecordingStrip::kAnswer, 2, &picture));
    EXPECT_EQ(picture, nullptr);
    EXPECT_TRUE(strip_->calls.empty());
}

// --- the images: sizes and the scale in force ---------------------------------------------

TEST_F(TypePicturesTest, CellsAreCutAtTheCellSizeOfThePictureWithTheIndexAndNoFlags) {
    // A strip of 60 by 24 with cells of 20 by 24 holds three cells, 0 to 2; the test cuts 1, by
    // type, and 2, by index.
    pictures().setPictureSize(kStripUrl, {60, 24}, {20, 24});
    replaceClass(*process_, com::guid("36ABA6D1-DA61-11D4-84C5-008048DA06DF"), &com::createInstance<RecordingImageStrip>);
    auto provider = makeProvider();
    tavo::InterfacePtr<IUnknown> picture;
    ASSERT_TRUE(provider->getTypePicture(kSchemaFieldType, 0, picture.put()));
    ASSERT_TRUE(provider->getImage(2, picture.put()));
    ASSERT_EQ(RecordingImageStrip::cuts.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& cut = RecordingImageStrip::cuts[i];
        EXPECT_EQ(cut.cellWidth, 20);
        EXPECT_EQ(cut.cellHeight, 24);
        EXPECT_EQ(cut.flags, 0);
        // The recorder keeps no reference to the image. The pointer is still good here because the
        // provider, alive until the end of the test, keeps its strip loaded.
        auto image = tavo::queryInterface<IPictureImage>(cut.image);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->getPicture().url().text(), kStripUrl);
        EXPECT_EQ(image->getSize(), (tavo::Size{60, 24}));
    }
    EXPECT_EQ(RecordingImageStrip::cuts[0].index, 1);
    EXPECT_EQ(RecordingImageStrip::cuts[1].index, 2);
    EXPECT_EQ(RecordingImageStrip::cuts[0].image, RecordingImageStrip::cuts[1].image) << "the strip is loaded once";
}

TEST_F(TypePicturesTest, TheStripIsLoadedAtTheVariantAndScaleInForceWhenTheProviderIsMade) {
    appearance().setInterfaceVariant(16);
    appearance().setPictureScale(200);
    auto provider = makeProvider();
    const auto& requests = pictures().requests();
    // One load makes two requests: the first asks for information only, the second for the picture
    // itself.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].infoOnly);
    EXPECT_FALSE(requests[1].infoOnly);
    for (const auto& request : requests) {
        EXPECT_EQ(request.url, kStripUrl);
        // The percentage stays at 100 although the scale is 200, because the scale travels in a
        // field of its own.
        EXPECT_EQ(request.percent, 100);
        EXPECT_EQ(request.interfaceVariant, 16);
        EXPECT_EQ(request.pictureScale, 200);
    }

    appearance().setPictureScale(150);
    tavo::InterfacePtr<IUnknown> picture;
    ASSERT_TRUE(provider->getTypePicture(tavo::kSchemaValueTypeId, 0, picture.put()));
    EXPECT_EQ(pictures().requests().size(), 2u) << "a later scale does not reload the strip";

    auto later = makeProvider();
    ASSERT_EQ(pictures().requests().size(), 4u);
    // Two providers at two requests each make four; entry 3 is the second provider's full load,
    // which sees the new scale of 150.
    EXPECT_EQ(pictures().requests()[3].pictureScale, 150);
}

TEST_F(TypePicturesTest, AMissingPictureLeavesTypesWithoutImages) {
    pictures().setUnavailable(kStripUrl);
    auto provider = makeProvider();
    // A true answer here means that the type is known, not that getTypePicture will succeed;
    // callers still have to handle a refusal.
    EXPECT_TRUE(provider->hasTypePicture(tavo::kSchemaValueTypeId)) << "the platform still knows the type";
    IUnknown* picture = reinterpret_cast<IUnknown*>(0x1);
    EXPECT_FALSE(provider->getTypePicture(tavo::kSchemaValueTypeId, 0, &picture));
    EXPECT_EQ(picture, nullptr);
}

// --- the object: interfaces, lifetime, creation ------------------------------------------

TEST_F(TypePicturesTest, AnswersItsStripInterfaceUnderBothIdsAndNothingElse) {
    auto provider = makeProvider();
    void* byCategory = nullptr;
    ASSERT_EQ(provider->QueryInterface(kTypePicturesIid, &byCategory), S_OK);
    EXPECT_EQ(byCategory, static_cast<void*>(provider.get()));
    // A successful query adds a reference, so each raw pointer obtained here has to be released,
    // or the provider would never be freed.
    static_cast<IUnknown*>(byCategory)->Release();
    void* identity = nullptr;
    ASSERT_EQ(provider->QueryInterface(IUnknown::iid, &identity), S_OK);
    EXPECT_EQ(identity, static_cast<void*>(provider.get()));
    static_cast<IUnknown*>(identity)->Release();
    // The first two ids belong to objects the provider works with, the platform's strip and the
    // image source; their interfaces must not show through the provider.
    for (const GUID& other : {IAttachedObjects::iid, ITypeImageSource::iid, IImageStrip::iid}) {
        void* out = reinterpret_cast<void*>(0x1);
        EXPECT_EQ(provider->QueryInterface(other, &out), E_NOINTERFACE);
        EXPECT_EQ(out, nullptr);
    }
}

TEST_F(TypePicturesTest, ReleasingTheProviderAndItsPicturesFreesItsImageSource) {
    // Taken after set-up, so the checks measure only the change made by the provider.
    long objects = com::liveObjectCount;
    {
        auto provider = makeProvider();
        tavo::InterfacePtr<IUnknown> picture;
        ASSERT_TRUE(provider->getTypePicture(kSchemaFieldType, 0, picture.put()));
        // The rise is exactly 2 although a picture is alive as well: the platform's strip and the
        // cell do not show in this count.
        EXPECT_EQ(com::liveObjectCount, objects + 2) << "the provider and its image source";
    }
    EXPECT_EQ(com::liveObjectCount, objects);
}

TEST_F(TypePicturesTest, WithoutAProcessTheProviderIsMadeAndHasNoPictures) {
    tavo::set_current_process(nullptr);
    auto provider = makeProvider();
    ASSERT_TRUE(provider);
    EXPECT_EQ(provider->getTypeCount(), 0);
    EXPECT_EQ(provider->getImageIndex(tavo::kSchemaValueTypeId), -1);
    EXPECT_FALSE(provider->hasTypePicture(tavo::kSchemaValueTypeId));
    IUnknown* picture = reinterpret_cast<IUnknown*>(0x1);
    EXPECT_FALSE(provider->getTypePicture(tavo::kSchemaValueTypeId, 0, &picture));
    EXPECT_EQ(picture, nullptr);
    // Filled beforehand to show that listTypes empties the caller's list even when there is no
    // strip to ask.
    std::vector<GUID> types{kForeignType};
    provider->listTypes(types);
    EXPECT_TRUE(types.empty());
}

}  // namespace
