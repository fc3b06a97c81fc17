// The appearance, picture and file services: settings and the default style object,
// pictures at the asked scale, and real files under a base directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "services/appearance_service.h"
#include "services/file_service.h"
#include "services/picture_service.h"
#include "tavo/base_values.h"
#include "tavo/list_stream.h"
#include "tavo/stream_objects.h"
#include "ui_test_support.h"

namespace {

using ui_test::serviceOf;

// Adds nothing to the base fixture. It names the suite and serves as the base of Files.
class Resources : public ui_test::ProcessTest {};

// --- appearance ---------------------------------------------------------------------------------

TEST_F(Resources, TheAppearanceServiceGivesOneDefaultStyleObjectAndItsSettings) {
    auto* appearance = serviceOf<IAppearanceService>(*process_);
    auto* standIn = platform::AppearanceService::from(appearance);
    tavo::InterfacePtr<IUnknown> a, b;
    appearance->getDefaultStyleProvider(a.put(), 0);
    appearance->getDefaultStyleProvider(b.put(), 0);
    // Checked before the comparison, because two null pointers would also be equal.
    ASSERT_TRUE(a);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_TRUE(tavo::queryInterface<IStyleContext>(a.get()));

    EXPECT_EQ(appearance->getInterfaceVariant(), 0);
    standIn->setInterfaceVariant(16);
    standIn->setCompatibilityVersion(80300);
    standIn->setPictureScale(150);
    EXPECT_EQ(appearance->getInterfaceVariant(), 16);
    EXPECT_EQ(appearance->getCompatibilityVersion(), 80300);
    EXPECT_EQ(appearance->getPictureScale(), 150);

    BorderMetrics metrics;
    // The first value of the line comes back as the kind and the second as the width. A width of 0
    // is raised to 1 in the second call.
    appearance->getBorderMetrics(tavo::TqLine{2, 3}, a.get(), &metrics);
    EXPECT_EQ(metrics.width, 3);
    EXPECT_EQ(metrics.kind, 2);
    appearance->getBorderMetrics(tavo::TqLine{0, 0}, a.get(), &metrics);
    EXPECT_EQ(metrics.width, 1) << "a line is at least one unit wide";
}

// The pixel height is points times scale times DPI / 72, rounded to the nearest whole number. For
// 10 points at 200 % and 96 DPI that is 10 * 2 * 96 / 72 = 26.67, so 27. It is stored as a
// negative number because a negative lfHeight asks for the character height, while a positive one
// would mean the cell height.
TEST_F(Resources, FontValuesResolveToCharacterHeightsAtTheScaleAndDpi) {
    struct Case {
        std::int32_t tenthsOfAPoint;
        std::int32_t percent;
        std::int32_t dpi;
        LONG lfHeight;
    } cases[] = {
        {100, 100, 96, -13},  // 13.33 pixels
        {120, 100, 96, -16},
        {100, 200, 96, -27},  // 26.67
        {100, 100, 120, -17},  // 16.67
        {0, 100, 96, -13},     // the default of 10 points
        {100, 0, 96, -13},     // no scale counts as 100 %
        {75, 100, 96, -10},
    };
    for (const Case& c : cases) {
        tavo::Font font;
        font.height = c.tenthsOfAPoint;
        EXPECT_EQ(platform::resolveFontValue(font, c.percent, c.dpi).lfHeight, c.lfHeight)
            << c.tenthsOfAPoint << " at " << c.percent << "% and " << c.dpi << " DPI";
    }
    tavo::Font named;
    // lfFaceName has room for 32 units including the terminating zero, so only the first 31 are
    // kept and the expected name ends at "thirty-".
    named.faceName = orsa::fromUtf8("A face name longer than thirty-one units");
    named.underline = true;
    named.strikeOut = true;
    // Left uninitialised, so every field checked below must have been written by resolveFont,
    // including the zero for italic and the normal weight of 400.
    LOGFONTW f;
    serviceOf<IAppearanceService>(*process_)->resolveFont(named, nullptr, 100, &f);
    EXPECT_EQ(std::u16string(f.lfFaceName), u"A face name longer than thirty-");
    EXPECT_EQ(f.lfUnderline, 1);
    EXPECT_EQ(f.lfStrikeOut, 1);
    EXPECT_EQ(f.lfItalic, 0);
    EXPECT_EQ(f.lfWeight, 400);
}

// --- pictures -------------------------------------------------------------------------------------

TEST_F(Resources, PicturesAreGivenAtTheAskedScaleAndEveryRequestIsRecorded) {
    auto* pictures = serviceOf<IPictureService>(*process_);
    auto* standIn = platform::PictureService::from(pictures);
    const tavo::TqPicture types(tavo::URL(u"tqres", u"drafel/TypesImages.png"));
    // Registered under the full URL text, which must match the URL of the picture value above. The
    // picture is 160 by 16 with cells of 16 by 16, which makes 10 cells.
    standIn->setPictureSize(u"tqres://drafel/TypesImages.png", tavo::Size{160, 16}, tavo::Size{16, 16});

    PictureInfo info;
    EXPECT_TRUE(pictures->getPictureInfo(types, 0, 0, 0, 0, 8, 150, 100, 0, &info));
    std::int32_t words[8];
    // Copies the first 32 bytes so that the fields can be checked by position. A change in the
    // order or size of the members of PictureInfo shows up here.
    std::memcpy(words, &info, sizeof words);
    EXPECT_EQ(words[4], 16);
    EXPECT_EQ(words[5], 16);
    EXPECT_EQ(info.cellCount, 10);

    tavo::InterfacePtr<IUnknown> image;
    EXPECT_EQ(pictures->getImage(image.put(), types, 0, 150), S_OK);
    auto picture = tavo::queryInterface<IPictureImage>(image.get());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->getPicture(), types);
    // At 150 % the registered 160 by 16 becomes 240 by 24.
    EXPECT_EQ(picture->getSize(), (tavo::Size{240, 24}));

    tavo::InterfacePtr<IUnknown> none;
    // An empty picture value gives E_FAIL and leaves the output pointer empty. The request is
    // still recorded, which is why three are expected below.
    EXPECT_EQ(pictures->getImage(none.put(), tavo::TqPicture(), 0, 100), E_FAIL);
    EXPECT_FALSE(none);

    ASSERT_EQ(standIn->requests().size(), 3u);
    EXPECT_TRUE(standIn->requests()[0].infoOnly);
    // The request keeps the 8 and the 150 that were passed to getPictureInfo above.
    EXPECT_EQ(standIn->requests()[0].interfaceVariant, 8);
    EXPECT_EQ(standIn->requests()[0].pictureScale, 150);
    EXPECT_EQ(orsa::toUtf8(standIn->requests()[1].url), "tqres://drafel/TypesImages.png");
    EXPECT_EQ(standIn->requests()[1].percent, 150);
}

// --- files -------------------------------------------------------------------------------------------

class Files : public Resources {
  protected:
    void SetUp() override {
        Resources::SetUp();
        // The process id and the address of the fixture keep test runs that go on at the same time
        // out of each other's folders.
        base_ = std::filesystem::temp_directory_path() /
                ("ui-files-" + std::to_string(::getpid()) + "-" +
                 std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        // The service's base is the "in" folder one level down. Files placed beside it are outside
        // the base but still within the folder that TearDown removes.
        std::filesystem::create_directories(base_ / "in");
        files_ = serviceOf<IFileService>(*process_);
        platform::FileService::from(files_)->setBaseDirectory(base_ / "in");
    }
    // Only one test creates locked.qsh, so the permissions call often has no file to work on. The
    // overloads that take an error code report this instead of throwing, and the clean-up goes on.
    void TearDown() override {
        std::error_code ec;
        std::filesystem::permissions(base_ / "in" / "locked.qsh", std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(base_, ec);
        Resources::TearDown();
    }
    static tavo::URL fileUrl(const char* path) { return tavo::URL(u"file", orsa::fromUtf8(path)); }
    // Takes ownership of the raw pointer that openStream returns. A refused path arrives as an
    // exception, not as an empty pointer.
    tavo::InterfacePtr<IUnknown> open(const char* path, std::uint32_t flags) {
        return tavo::InterfacePtr<IUnknown>::adopt(files_->openStream(fileUrl(path), flags));
    }
    // Reads the file without going through the service, so it shows what has really reached the
    // disk. The path is relative to the "in" folder, and a file that cannot be opened reads as an
    // empty string.
    std::string onDisk(const char* path) const {
        std::ifstream real(base_ / "in" / path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(real)), std::istreambuf_iterator<char>());
    }

    std::filesystem::path base_;
    // Fetched from the process in SetUp and not released here.
    IFileService* files_ = nullptr;
};

TEST_F(Files, StreamsWriteAndReadRealFilesUnderTheBase) {
    {
        // The "out" folder does not exist yet, so opening the stream has to create it as well as
        // the file.
        auto stream = open("out/a.qsh", 0x12);
        auto file = tavo::queryInterface<IFileStream>(stream.get());
        auto bytes = tavo::queryInterface<IMemoryBlock>(stream.get());
        ASSERT_TRUE(file && bytes);
        EXPECT_TRUE(file->isWritable());
        EXPECT_EQ(file->getUrl(), fileUrl("out/a.qsh"));
        EXPECT_EQ(onDisk("out/a.qsh"), "") << "the file is made when it is opened";
        EXPECT_EQ(bytes->write("{1,2}", 5), 5u);
        EXPECT_TRUE(file->flush());
        EXPECT_EQ(onDisk("out/a.qsh"), "{1,2}");
        // Two bytes before the end of the five is offset 3, so the next write replaces "2}" with
        // "3}". There is no flush after it: the bytes must reach the disk when the pointers in
        // this block are released.
        bytes->seek(-2, kSeekFromEnd, nullptr);
        bytes->write("3}", 2);
    }
    EXPECT_EQ(onDisk("out/a.qsh"), "{1,3}") << "the rest is written when the stream goes";

    // The ".." steps stay within the base, so the path is accepted and leads to the same file.
    auto stream = open("out/../out/a.qsh", 0x108);
    auto bytes = tavo::queryInterface<IMemoryBlock>(stream.get());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->getSize(), 5u);
    char buffer[8] = {};
    EXPECT_EQ(bytes->read(buffer, 3), 3u);
    // Asks for more than is left and gets the two remaining bytes. The buffer starts zeroed, so
    // the five bytes read form a terminated string.
    EXPECT_EQ(bytes->read(buffer + 3, 8), 2u);
    EXPECT_EQ(std::string(buffer), "{1,3}");
    EXPECT_EQ(bytes->write("x", 1), 0u) << "a stream to read writes nothing";
    EXPECT_FALSE(tavo::queryInterface<IFileStream>(stream.get())->isWritable());
}

// Writes a list through one binding object and reads it back through another, with a real file
// between them. The reader must ask for the values in the order and with the types in which they
// were written.
TEST_F(Files, TheListStreamsWriteAndReadThroughAFileStream) {
    auto writer = tavo::InterfacePtr<IStreamBinding>();
    ASSERT_TRUE(process_->createObject(platform::kListStreamWriterClass, IStreamBinding::iid, writer.putVoid()));
    {
        auto stream = open("schema.qsh", 0x10);
        ASSERT_TRUE(writer->bind(stream.get()));
        // The holder pointer is a temporary that ends with this statement, so the reference stays
        // usable only because writer still owns the stream.
        tavo::ListOutStream& out = tavo::queryInterface<IListOutStreamHolder>(writer.get())->getStream();
        out.putBeginOfList();
        out.putInt32(7);
        out.put(u"order");
        out.putEndOfList();
        // Closed while the file stream is still alive. The block then releases the file stream, so
        // the data is on disk before the file is opened for reading.
        writer->close();
    }
    auto reader = tavo::InterfacePtr<IStreamBinding>();
    ASSERT_TRUE(process_->createObject(platform::kListStreamReaderClass, IStreamBinding::iid, reader.putVoid()));
    auto stream = open("schema.qsh", 0x108);
    ASSERT_TRUE(reader->bind(stream.get()));
    tavo::ListInStream& in = tavo::queryInterface<IListInStreamHolder>(reader.get())->getStream();
    in.getBeginOfList();
    EXPECT_EQ(in.getInt32(), 7);
    EXPECT_EQ(orsa::toUtf8(in.getString()), "order");
    in.getEndOfList();
}

TEST_F(Files, PathsThatLeaveTheBaseAndMissingFilesAreRefused) {
    // The file really exists, so the first three paths are refused for where they lead and not
    // because nothing is there. The temporary stream closes at the end of the statement.
    std::ofstream(base_ / "outside.qsh") << "secret";
    const std::string outsideAbsolute = (base_ / "outside.qsh").string();
    // The second path enters "a" and then goes up twice, which ends one level above the base. The
    // last one stays inside the base but names no file.
    const char* refused[] = {"../outside.qsh", "a/../../outside.qsh", outsideAbsolute.c_str(), "missing.qsh"};
    for (const char* path : refused) {
        try {
            open(path, 0x108);
            ADD_FAILURE() << path << " was opened";
        } catch (const tavo::Exception& e) {
            EXPECT_EQ(e.id(), platform::kFileErrorId) << path;
        }
        // For the same paths getFileInfo answers with null, while openStream throws.
        EXPECT_EQ(files_->getFileInfo(fileUrl(path), 0), nullptr) << path;
    }
    EXPECT_THROW(files_->openStream(tavo::URL(u"tqres", u"drafel/x.png"), 0x108), tavo::Exception);
    // Opening for writing outside the base must fail before anything is created, which the next
    // line checks on the disk.
    EXPECT_THROW(open("../escape.qsh", 0x10), tavo::Exception);
    EXPECT_FALSE(std::filesystem::exists(base_ / "escape.qsh"));
}

TEST_F(Files, FileInfoTellsAReadOnlyFile) {
    std::ofstream(base_ / "in" / "locked.qsh") << "{}";
    auto info = tavo::InterfacePtr<IFileInfo>::adopt(files_->getFileInfo(fileUrl("locked.qsh"), 0));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->getAttributes() & kFileAttributeReadOnly, 0u);
    EXPECT_EQ(info->getSize(), 2u);
    // Replaces all permission bits, so only reading by the owner is left. The information is then
    // asked for again, and the attribute that was clear must now be set.
    std::filesystem::permissions(base_ / "in" / "locked.qsh", std::filesystem::perms::owner_read);
    info = tavo::InterfacePtr<IFileInfo>::adopt(files_->getFileInfo(fileUrl("locked.qsh"), 0));
    EXPECT_EQ(info->getAttributes() & kFileAttributeReadOnly, kFileAttributeReadOnly);
}

// A read-only folder, outside the base or inside it: its files are read and report the
// read-only attribute, and nothing is written there; the rest of the base stays writable.
TEST_F(Files, AReadOnlyFolderIsReadButNeverWritten) {
    // This folder lies beside the base and "inputs" lies inside it, so both kinds of read-only
    // folder are covered.
    std::filesystem::create_directories(base_ / "stored");
    std::filesystem::create_directories(base_ / "in" / "inputs");
    std::ofstream(base_ / "stored" / "a.qsh") << "{1}";
    std::ofstream(base_ / "in" / "inputs" / "b.qsh") << "{2}";
    platform::FileService::from(files_)->addReadOnlyFolder(base_ / "stored");
    platform::FileService::from(files_)->addReadOnlyFolder(base_ / "in" / "inputs");
    const std::string outside = (base_ / "stored" / "a.qsh").string();
    const struct {
        const char* path;
        const char* bytes;
    } readOnly[] = {{outside.c_str(), "{1}"}, {"inputs/b.qsh", "{2}"}, {"out/../inputs/b.qsh", "{2}"}};
    for (const auto& c : readOnly) {
        SCOPED_TRACE(c.path);
        auto stream = open(c.path, 0x108);
        auto bytes = tavo::queryInterface<IMemoryBlock>(stream.get());
        ASSERT_TRUE(bytes);
        std::string read(static_cast<std::size_t>(bytes->getSize()), '\0');
        bytes->read(read.data(), read.size());
        EXPECT_EQ(read, c.bytes);
        auto info = tavo::InterfacePtr<IFileInfo>::adopt(files_->getFileInfo(fileUrl(c.path), 0));
        ASSERT_TRUE(info);
        EXPECT_EQ(info->getAttributes() & kFileAttributeReadOnly, kFileAttributeReadOnly);
        // The same path that could just be read must throw when opened with the flags used
        // elsewhere to write.
        try {
            open(c.path, 0x12);
            ADD_FAILURE() << "opened for writing";
        } catch (const tavo::Exception& e) {
            EXPECT_EQ(e.id(), platform::kFileErrorId);
        }
    }
    // Read directly because onDisk looks only under the "in" folder. Both files must still hold
    // their first contents after the refused opens.
    std::ifstream stored(base_ / "stored" / "a.qsh");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>()), "{1}");
    EXPECT_EQ(onDisk("inputs/b.qsh"), "{2}");
    // Lies next to the "stored" folder, not in it, so adding that folder must not make this file
    // readable.
    std::ofstream(base_ / "outside.qsh") << "{3}";
    const std::string beside = (base_ / "outside.qsh").string();
    EXPECT_THROW(open(beside.c_str(), 0x108), tavo::Exception) << "only the folder itself is opened up";
    auto written = open("out/c.qsh", 0x12);
    EXPECT_TRUE(written) << "the rest of the base stays writable";
    auto info = tavo::InterfacePtr<IFileInfo>::adopt(files_->getFileInfo(fileUrl("out/c.qsh"), 0));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->getAttributes() & kFileAttributeReadOnly, 0u);
}

TEST_F(Files, ProtocolsAreKnownWithoutRegardToCase) {
    EXPECT_TRUE(files_->isProtocolSupported(u"file"));
    EXPECT_TRUE(files_->isProtocolSupported(u"FILE"));
    EXPECT_FALSE(files_->isProtocolSupported(u"http"));
    // Added in lower case and then asked for in mixed case, so an added protocol follows the same
    // rule as the built-in "file".
    platform::FileService::from(files_)->addProtocol(u"tqres");
    EXPECT_TRUE(files_->isProtocolSupported(u"TqRes"));
}

}  // namespace
