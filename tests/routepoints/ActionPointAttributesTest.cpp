// The action point's addressing attributes as the configuration support sees them:
// checked, compared and listed only when exactly one support class is listed; the
// palette editor of an attribute and what it is handed; the pointer over the band.
#include "KindsFixture.h"

#include <string>
#include <vector>

#include "com/class_factory.h"
#include "pelta/cursors.h"
#include "quent/form_control.h"
#include "services/configuration_support.h"
#include "services/property_editors.h"
#include "win/user.h"

#include "interfaces/IActionPointItem.h"
#include "interfaces/IRoutePointItem.h"
#include "routepoints/ActionPointItem.h"

#include "../items/texts/ComparisonFakes.h"

namespace drafel::testing {
namespace {

// Checks how an action point deals with its addressing attributes when it talks to others. A
// recorder stands in for the configuration support and gives the verdicts a test sets, while fake
// editors and picture strips note which objects they receive and in what order. The fixture places
// two points with the same attribute and value, so a difference between them comes from the
// configuration's verdict. Number of support classes, owner object, pictures and read-only state
// are then varied one after another. The last test moves the pointer over a point's band and reads
// the cursor.
constexpr GUID kPerformerType = com::guid("6A1B2C3D-4E5F-4061-8273-94A5B6C7D8E9");
constexpr GUID kDepartmentType = com::guid("7B2C3D4E-5F60-4172-8384-A5B6C7D8E9FA");
// An editor receives the metadata object under this kind first and again under kMetadataObjectKind
// at the end; the metadata link, when there is one, also comes under this kind.
constexpr GUID kMetadataKind = com::guid("12BFDDD2-36CC-11D4-940F-008048DA11F9");
constexpr GUID kTypePicturesKind = com::guid("936EFFDE-1F59-4498-816F-8D495E205838");
// The control keeps the owner's pictures under this kind, but an editor receives them under
// kTypePicturesKind, where they follow the general ones.
constexpr GUID kOwnerTypePicturesKind = com::guid("8DE9E798-F82A-4C86-9DF6-83D852DADF8A");
constexpr GUID kMetadataObjectKind = com::guid("F1F5250E-88A8-4970-A637-1EB32BCA409E");

// A plain object to stand for the objects an editor is handed.
class Token : public com::ComObjectRoot, public IMetadataIdentity {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<Token, IMetadataIdentity>(), com::endOfMap()};
        return map;
    }
    // All tokens report the same null id, so tests tell them apart by address.
    void getId(GUID& id) override { id = GUID{}; }
    // The query adds its own reference before the temporary gives up the first one, so the
    // returned pointer is the sole owner.
    static tavo::InterfacePtr<IUnknown> make() {
        return tavo::queryInterface<IUnknown>(tavo::InterfacePtr<Token>::adopt(com::makeObject<Token>()).get());
    }
};

// Type pictures with a picture for the listed types only.
class PictureStrip : public com::ComObjectRoot, public ITypePictureStrip {
  public:
    // The strip also answers the id it is attached under, and a query for either id gives the same
    // interface.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<PictureStrip, ITypePictureStrip>(),
                                                  com::entryAs<PictureStrip, ITypePictureStrip, kTypePicturesKind>(),
                                                  com::endOfMap()};
        return map;
    }
    // A test may change this list between two editors; it is read again at each question.
    std::vector<GUID> shown;
    std::int32_t getTypeCount() override { return static_cast<std::int32_t>(shown.size()); }
    // The picture is null unless the type is listed. On a match detach passes the reference of a
    // new token to the caller, who has to release it.
    bool getTypePicture(const GUID& type, std::int32_t, IUnknown** picture) override {
        *picture = nullptr;
        for (const GUID& t : shown)
            if (t == type) {
                *picture = Token::make().detach();
                return true;
            }
        return false;
    }
    // The remaining questions get a fixed "nothing here"; only getTypePicture decides what the
    // tests look at.
    bool getTypeAt(std::int32_t, GUID*) override { return false; }
    bool hasTypePicture(const GUID&) override { return false; }
    std::int32_t getImageIndex(const GUID&) override { return -1; }
    bool getImage(std::int32_t, IUnknown**) override { return false; }
    bool findType(const GUID&, std::int32_t*) override { return false; }
    bool getLargeTypePicture(const GUID&, IUnknown**) override { return false; }
    void listTypes(std::vector<GUID>&) override {}
    bool getTypeStatePicture(const GUID&, std::int32_t, IUnknown**) override { return false; }
};

// The palette's editor of an attribute: it records what it is handed, in order.
class AttributeEditor : public com::ComObjectRoot,
                        public IAttachedObjects,
                        public IControlMode,
                        public IFormControl,
                        public ITypePatternEditor,
                        public IValueEditorOption {
  public:
    // Each entry names the base that serves the interface, which matters because this class
    // inherits from several at once.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {
            com::entry<AttributeEditor, IAttachedObjects>(),   com::entry<AttributeEditor, IControlMode>(),
            com::entry<AttributeEditor, IFormControl>(),       com::entry<AttributeEditor, ITypePatternEditor>(),
            com::entry<AttributeEditor, IValueEditorOption>(), com::endOfMap()};
        return map;
    }
    // Two entries are equal when both the address and the kind match, so comparing lists checks
    // identity and order.
    struct Attached {
        IUnknown* object;
        GUID kind;
        friend bool operator==(const Attached&, const Attached&) = default;
    };
    std::vector<Attached> attached;
    std::vector<std::string> calls;
    tavo::TypeDomainPattern pattern;
    bool readOnly = false;

    // The extra reference keeps the object alive as long as the editor, so the plain address in
    // the list stays valid and cannot be taken by a newer object.
    void attachObject(IUnknown* object, const GUID& kind) override {
        held.emplace_back(object);
        attached.push_back({object, kind});
    }
    // The calls are logged as text in the order they come, so a test can check the sequence and
    // not just the final state.
    void setMode(std::int32_t mode) override { calls.push_back("setMode " + std::to_string(mode)); }
    std::int32_t getMode() override { return 0; }
    void initialize() override { calls.push_back("initialize"); }
    void setInitFlag() override { calls.push_back("setInitFlag"); }
    bool activate(std::int32_t) override { return false; }
    bool canActivate() override { return false; }
    void setActive(bool) override {}
    void setFocused(bool) override {}
    bool isExpanded() override { return false; }
    void getExtraState(std::int32_t, std::uint8_t&) override {}
    void refreshHostText() override {}
    bool reservedFormQuery12(std::int32_t) override { return false; }
    // This sets a flag and writes no entry in calls, so the read-only state is checked separately
    // from the sequence.
    void setReadOnly(bool on) override { readOnly = on; }
    bool isReadOnly() override { return readOnly; }
    std::int32_t reservedFormValue15(std::int32_t) override { return 0; }
    void getContextCommandBand(IUnknown** band, std::int32_t) override { *band = nullptr; }
    // The pattern is copied, so it can be read after the call that handed it over has returned.
    void setTypePattern(const tavo::TypeDomainPattern& types) override {
        calls.push_back("setTypePattern");
        pattern = types;
    }
    void setOption(bool on) override { calls.push_back(on ? "option on" : "option off"); }

  private:
    std::vector<tavo::InterfacePtr<IUnknown>> held;
};

// The editor of action-point values answers their support interface as well.
class ActionPointValueEditor : public AttributeEditor, public IActionPointSupport {
  public:
    // The chain adds all interfaces of the plain editor, so the two editors differ only in
    // IActionPointSupport. That one interface decides whether the mode and initialisation calls
    // are made.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<ActionPointValueEditor, IActionPointSupport>(),
                                                  com::chain<ActionPointValueEditor, AttributeEditor>(),
                                                  com::endOfMap()};
        return map;
    }
};


class ActionPointAttributesTest : public KindsFixture {
  protected:
    // The recorder outlives a test, so it is reset before the points are placed and again after
    // the fixture is gone; otherwise verdicts and objects set by one test would reach the next.
    void SetUp() override {
        recorder().reset();
        KindsFixture::SetUp();
        first = place(kActionPointKind, {100, 100, 180, 160});
        second = place(kActionPointKind, {300, 100, 380, 160});
        for (ISchemaItem* point : {first.get(), second.get()}) {
            // Both points get the same attribute id, types and value, so they compare as equal
            // until a test changes something.
            addressingOf(*point)->addAttribute(kAttribute, u"Performer", {{kPerformerType, kDepartmentType}});
            addressingOf(*point)->setAttributeValue(0, tavo::Value(orsa::BasicString(u"Boss")));
        }
    }
    void TearDown() override {
        KindsFixture::TearDown();
        recorder().reset();
    }
    static platform::ConfigurationSupportRecorder& recorder() {
        return platform::ConfigurationSupportRecorder::instance();
    }
    // The result is null for a point whose model keeps no addressing data, such as a gathering
    // point.
    static tavo::InterfacePtr<IAddressingModel> addressingOf(ISchemaItem& item) {
        tavo::InterfacePtr<IUnknown> model;
        item.getModel(model);
        return tavo::queryInterface<IAddressingModel>(model.get());
    }
    // "(empty)" marks a value that is no string, which is how a value cleared by the check shows
    // up.
    static std::u16string valueOf(ISchemaItem& item) {
        tavo::Value value;
        addressingOf(item)->getValueByAttributeId(kAttribute, value);
        return value.isString() ? std::u16string(value.getString().view()) : u"(empty)";
    }
    // Makes the process list `count` configuration support classes (0, 1 or 2); the
    // cookie of a class it adds, else 0.
    std::uint32_t listSupportClasses(int count) {
        // The platform's own class is already listed, so one more makes two, and a count of 1
        // needs no change. The cookie returned lets the caller take the added class away again.
        if (count == 2) return platform::registerSecondConfigurationSupport(*process);
        if (count == 0)
            for (const ClassRegistration& r : process->registrations())
                if (r.clsid == platform::kConfigurationSupportClass) process->revokeClass(r.cookie);
        return 0;
    }
    bool equal(ISchemaItem& a, ISchemaItem& b) {
        return tavo::queryInterface<IComparable>(&a)->isEqualTo(&b, comparer.get(), tavo::LocaleKeySet::all());
    }
    std::vector<DifferenceLine> differences(ISchemaItem& a, ISchemaItem& b) {
        std::vector<DifferenceLine> lines;
        tavo::queryInterface<IDifferenceLister>(&a)->listDifferences(&b, comparer.get(), nullptr,
                                                                      tavo::LocaleKeySet::all(), lines);
        return lines;
    }
    // Sets up the palette's editor of the first point's attribute.
    void prepare(AttributeEditor& editor) {
        // The attributes follow the fixed properties, so the index kPropertyCount is the first
        // attribute. The cast chooses one base of the editor, which has several and could not be
        // converted to a plain object pointer without it.
        tavo::queryInterface<IPropertyProvider>(first.get())
            ->getPropertyValueList(ActionPointItem::kPropertyCount, static_cast<IAttachedObjects*>(&editor));
    }
    // A new editor, kept until the test ends.
    template <class Editor>
    Editor* makeEditor() {
        // The list owns the reference and the caller gets a bare pointer, which is valid until the
        // fixture is destroyed.
        Editor* made = com::makeObject<Editor>();
        editors.push_back(tavo::InterfacePtr<IAttachedObjects>::adopt(made));
        return made;
    }
    // The objects the control keeps of the type pictures attached to it.
    static IUnknown* kept(PictureStrip& strip) { return static_cast<ITypePictureStrip*>(&strip); }

    static constexpr GUID kAttribute = com::guid("1C2D3E4F-5061-4728-93A4-B5C6D7E8F90A");
    std::vector<tavo::InterfacePtr<IAttachedObjects>> editors;
    tavo::InterfacePtr<ISchemaItem> first;
    tavo::InterfacePtr<ISchemaItem> second;
    tavo::InterfacePtr<IValueComparer> comparer =
        tavo::InterfacePtr<IValueComparer>::adopt(com::makeObject<FakeComparer>());
};

// The recorder is set to reject values, to call them unequal and to report one difference. With
// exactly one class its verdicts show: the points are unequal, one line is listed and refresh
// clears the value. With two classes or none it is not consulted, so the points stay equal, no
// line appears and "Boss" remains.
TEST_F(ActionPointAttributesTest, ValuesAreCheckedComparedAndListedOnlyWithExactlyOneSupportClass) {
    // The configuration confirms no value and finds every pair unequal.
    recorder().addressingValuesFit = false;
    recorder().addressingValuesEqual = false;
    recorder().addressingDifferences = {{2, orsa::BasicString(u"Boss / Clerk")}};
    struct Case {
        int classes;
        bool checked;
    };
    // The last case takes the platform's class away for good.
    for (const Case c : {Case{1, true}, Case{2, false}, Case{0, false}}) {
        SCOPED_TRACE(c.classes);
        const std::uint32_t added = listSupportClasses(c.classes);
        // The value is written again in each round because the refresh of a checked round has
        // cleared it.
        addressingOf(*first)->setAttributeValue(0, tavo::Value(orsa::BasicString(u"Boss")));
        EXPECT_EQ(equal(*first, *second), !c.checked);
        const std::vector<DifferenceLine> lines = differences(*first, *second);
        EXPECT_EQ(lines.size(), c.checked ? 1u : 0u);
        if (c.checked && !lines.empty()) {
            EXPECT_EQ(lines.back().text, orsa::BasicString(u"Boss / Clerk"));
        }

        // refresh is what has the value checked against the configuration; one that does not fit
        // is emptied.
        tavo::queryInterface<IRoutePointItem>(first.get())->refresh();
        EXPECT_EQ(valueOf(*first), c.checked ? u"(empty)" : u"Boss");
        // Taking the added class away brings the list back to the platform's own, from which the
        // last case then starts.
        if (added) process->revokeClass(added);
    }
}

// A point whose model keeps no addressing data is never equal to an action point,
// whatever the configuration would say of the values.
TEST_F(ActionPointAttributesTest, APointWithoutAddressingDataIsUnequal) {
    auto gathering = place(kGatheringPointKind, {200, 180, 280, 240});
    // This is the difference under test, so the rest would prove nothing if the gathering point
    // had addressing data.
    ASSERT_FALSE(addressingOf(*gathering));
    // The same title and colours as the action point, and no events to compare.
    tavo::InterfacePtr<IUnknown> mine, theirs;
    first->getModel(mine);
    gathering->getModel(theirs);
    auto own = tavo::queryInterface<IItemModel>(mine.get());
    auto other = tavo::queryInterface<IItemModel>(theirs.get());
    tavo::LocalWString title;
    own->getTitleText(title);
    other->setTitleText(title);
    // The three colours are copied along with the title, so that the missing addressing data is
    // what remains to tell the two points apart.
    for (std::int32_t kind = 0; kind < 3; ++kind) {
        tavo::Color colour;
        own->getColor(kind, colour);
        other->setColor(kind, colour);
    }
    // This shows that the recorder's verdict is "equal" here, so the next line cannot fail the
    // comparison for that reason.
    EXPECT_TRUE(equal(*first, *second));
    EXPECT_FALSE(equal(*first, *gathering));
}

// The full case hands over six objects: metadata, schema context, general pictures, link, owner's
// pictures and the metadata again. Without a picture for every type the link and the owner's
// pictures are left out, which makes four; without the owner's flag the final metadata goes too,
// which makes three.
TEST_F(ActionPointAttributesTest, TheEditorIsHandedTheOwnersObjectsAndTheAttributesTypes) {
    auto owner = Token::make();
    auto metadata = Token::make();
    auto link = Token::make();
    recorder().ownerMetadata = metadata;
    recorder().metadataLink = link;
    // The flag belongs to this very owner object, which is then set on the schema as its metadata
    // object.
    recorder().flaggedObjects = {owner.get()};
    control->schemaOwner()->setMetadataObject(owner.get());
    auto pictures = tavo::InterfacePtr<PictureStrip>::adopt(com::makeObject<PictureStrip>());
    auto ownerPictures = tavo::InterfacePtr<PictureStrip>::adopt(com::makeObject<PictureStrip>());
    // Both types of the attribute are listed; one missing would be enough to drop the link and
    // these pictures.
    ownerPictures->shown = {kPerformerType, kDepartmentType};
    control->attachObject(static_cast<ITypePictureStrip*>(pictures.get()), kTypePicturesKind);
    control->attachObject(static_cast<ITypePictureStrip*>(ownerPictures.get()), kOwnerTypePicturesKind);
    tavo::InterfacePtr<ISchemaContext> context;
    first->getSchemaContext(context);

    auto editor = makeEditor<ActionPointValueEditor>();
    prepare(*editor);
    using A = AttributeEditor::Attached;
    // The owner's pictures show both types: the link and those pictures follow.
    EXPECT_EQ(editor->attached, (std::vector<A>{{metadata.get(), kMetadataKind},
                                                {context.get(), kSchemaContextObjectKind},
                                                {kept(*pictures), kTypePicturesKind},
                                                {link.get(), kMetadataKind},
                                                {kept(*ownerPictures), kTypePicturesKind},
                                                {metadata.get(), kMetadataObjectKind}}));
    // The mode comes before the initialisation, and the types and the option follow once the
    // editor is ready.
    EXPECT_EQ(editor->calls,
              (std::vector<std::string>{"setMode 1", "initialize", "setInitFlag", "setTypePattern", "option on"}));
    EXPECT_EQ(editor->pattern.types, (std::vector<GUID>{kPerformerType, kDepartmentType}));
    EXPECT_FALSE(editor->readOnly);

    // A type without a picture keeps the first objects; an editor of other values is
    // not initialised; a read-only schema locks the editor.
    ownerPictures->shown = {kPerformerType};
    auto other = makeEditor<AttributeEditor>();
    control->schemaOwner()->setReadOnly(true);
    prepare(*other);
    ASSERT_EQ(other->attached.size(), 4u);
    // The repeated metadata object moves up to the fourth place, as the two objects before it are
    // gone.
    EXPECT_EQ(other->attached[3], (A{metadata.get(), kMetadataObjectKind}));
    // A plain editor lacks IActionPointSupport, so it gets no mode or initialisation call, just
    // the types and the option.
    EXPECT_EQ(other->calls, (std::vector<std::string>{"setTypePattern", "option on"}));
    EXPECT_TRUE(other->readOnly);

    // An owner object without the flag hands on only the first three.
    recorder().flaggedObjects.clear();
    control->schemaOwner()->setMetadataObject(owner.get());
    auto plain = makeEditor<AttributeEditor>();
    prepare(*plain);
    EXPECT_EQ(plain->attached.size(), 3u);
    control->attachObject(nullptr, kTypePicturesKind);
    control->attachObject(nullptr, kOwnerTypePicturesKind);
}

// The first point starts at y 100 with a band of 20, so its edge is at 120 and y 122 is close
// enough, while 140 is inside the point but too far off.
TEST_F(ActionPointAttributesTest, OverTheBandsEdgeThePointerMovesItOrInReadOnlyShowsItCannot) {
    auto route = tavo::queryInterface<IRoutePointModel>(addressingOf(*first).get());
    route->setBandVisible(true);
    route->setBandHeight(20);
    const auto pointAt = [&](tavo::Point model) {
        // Setting the arrow first keeps a cursor from an earlier call from being taken for the
        // result of this one.
        SetCursor(LoadCursorW(HINSTANCE{}, IDC_ARROW));
        // The point is converted in place from model to client coordinates and then to the screen,
        // because SetCursorPos expects screen coordinates.
        control->modelToClientPoint(model);
        POINT screen{model.x, model.y};
        control->ClientToScreen(&screen);
        SetCursorPos(screen.x, screen.y);
        // The coordinates passed are 0, 0, so the answer has to come from the pointer position set
        // just before.
        const bool set = first->updateCursor(pixan::_VDC{}, 0, 0);
        return std::make_pair(set, pelta::cursorName(GetCursor()));
    };
    control->selection.clear();
    EXPECT_EQ(pointAt({140, 122}), std::make_pair(true, std::string("IDC_SIZENS")));
    EXPECT_NE(pointAt({140, 140}).second, "IDC_SIZENS") << "away from the edge";
    // With another point selected the edge of this one does not react, although the pointer is at
    // the same place as before.
    control->addToSelection(second.get());
    EXPECT_NE(pointAt({140, 122}).second, "IDC_SIZENS") << "another point is selected";
    control->selection.clear();
    // The first point itself is selected now, so the changed cursor comes from the read-only
    // schema and not from the selection.
    control->addToSelection(first.get());
    control->schemaOwner()->setReadOnly(true);
    EXPECT_EQ(pointAt({140, 122}), std::make_pair(true, std::string("IDC_SIZEALL")));
    // The cursor is shared beyond this test, so the arrow is put back.
    SetCursor(LoadCursorW(HINSTANCE{}, IDC_ARROW));
}

}  // namespace
}  // namespace drafel::testing
