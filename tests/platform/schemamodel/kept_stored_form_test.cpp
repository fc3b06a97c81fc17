// An element keeps its stored form between saves and writes it again after every
// change: through each setter of every interface, through the schema it belongs to,
// and through a load. After the change, its save is what a fresh element of the same
// state writes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model_test_support.h"

namespace model_test {
namespace {

using namespace schemamodel;

// Gets another interface of the element so that a case can call its setter in one expression; the
// returned pointer holds its reference until that expression ends. The kind named in the case must
// be one that answers the interface, or the expectation reports it.
template <class I>
InterfacePtr<I> as(IItemModel& model) {
    auto facet = tavo::queryInterface<I>(&model);
    EXPECT_TRUE(facet) << "the element answers no such interface";
    return facet;
}

// The tests save an element so that it has a kept form, change it, and save it again. A second
// element, given the same state and the same change, supplies the text to expect, so no stored
// text has to be written out by hand.
class KeptStoredFormTest : public SchemaModelTest {
  protected:
    // The save of an element after `change`, once its stored form was kept, and the
    // save of a fresh element read from the stored form before and changed alike.
    struct Saves {
        std::string before, kept, fresh;
    };
    // Runs `change` twice, once on each element, so it must depend on nothing but the element it
    // is given and must not use up what it captures.
    Saves savesAround(IItemModel& element, const std::function<void(IItemModel&)>& change) {
        Saves saves;
        // This first save must come before the change: it makes the element keep a form, and
        // without one there would be nothing out of date to find.
        saves.before = save(element);
        InterfacePtr<IItemModel> fresh;
        // The second element is made outside the schema, where it may carry the same id and name
        // as the first without a clash.
        schema->newElement(fresh.put(), element.getKind());
        load(*fresh, saves.before);
        // The second element is not saved between its load and the change, while the first was
        // saved just before its own; that is the difference under test.
        change(element);
        change(*fresh);
        saves.kept = save(element);
        saves.fresh = save(*fresh);
        return saves;
    }

    // Initialised while the fixture is constructed, after its base class, so newSchema must not
    // need anything that is only set up later. The elements the cases make with newElement are
    // never added to it.
    InterfacePtr<IGraphicalSchema> schema = newSchema();
};

// Each case needs both expectations. If a setter changed nothing stored, both elements would still
// write equal text and the second expectation would pass, so the first demands a text other than
// the one before. If the old form stayed in use, the save would repeat the earlier text and the
// case would fail.
TEST_F(KeptStoredFormTest, EverySetterDropsTheKeptForm) {
    struct Case {
        const char* what;
        std::int32_t kind;
        std::function<void(IItemModel&)> change;
    };
    // The text and the picture are shared by several cases, which capture them by reference, so
    // they are declared ahead of the table and outlive it.
    tavo::LocalWString text;
    text.setString(u"en", u"changed");
    const tavo::TqPicture picture(tavo::URL(u"res", u"picture.png"));
    // A new setter that affects the stored form needs a row here, with a kind that answers its
    // interface and a value other than the one a new element starts with. The row with minus zero
    // covers a value that compares equal to plain zero and yet must be stored differently: a
    // setter that skips its work when old and new compare equal would miss it.
    const Case cases[] = {
        {"title", kDecoration, [&](IItemModel& m) { m.setTitleText(text); }},
        {"tool tip", kDecoration, [&](IItemModel& m) { m.setToolTip(text); }},
        {"name", kDecoration, [](IItemModel& m) { m.setName(u"Renamed"); }},
        {"id", kDecoration, [](IItemModel& m) { m.setId(777); }},
        {"tab index", kDecoration, [](IItemModel& m) { m.setTabIndex(9); }},
        {"rectangle", kDecoration, [](IItemModel& m) { m.setRect({1, 2, 30, 40}); }},
        {"font", kDecoration, [](IItemModel& m) { m.setFont(tavo::Font(1, 7)); }},
        {"colour", kDecoration, [](IItemModel& m) { m.setColor(1, tavo::Color::fromRgb(0x123456)); }},
        {"picture stretch", kDecoration, [](IItemModel& m) { m.setPictureStretch(2); }},
        {"transparent", kDecoration, [](IItemModel& m) { m.setTransparent(true); }},
        {"hyperlink", kDecoration, [](IItemModel& m) { m.setHyperlink(true); }},
        {"vertical alignment", kDecoration, [](IItemModel& m) { m.setVAlign(2); }},
        {"horizontal alignment", kDecoration, [](IItemModel& m) { m.setHAlign(0); }},
        {"group", kDecoration, [](IItemModel& m) { m.setGroupId(5); }},
        {"z-index", kDecoration, [](IItemModel& m) { m.setZOrder(12); }},
        {"picture placement", kDecoration, [](IItemModel& m) { m.setPicturePlacement(3); }},
        {"bound language", kDecoration, [](IItemModel& m) { m.setBoundLanguage(u"de"); }},
        {"shape", kDecoration, [](IItemModel& m) { as<IDecorationModel>(m)->setShape(3); }},
        {"shape option", kDecoration, [](IItemModel& m) { as<IDecorationModel>(m)->setShapeOption(1); }},
        {"angle", kDecoration, [](IItemModel& m) { as<IDecorationModel>(m)->setAngle(45.5); }},
        {"angle of minus zero", kDecoration, [](IItemModel& m) { as<IDecorationModel>(m)->setAngle(-0.0); }},
        {"decoration picture", kDecoration, [&](IItemModel& m) { as<IDecorationModel>(m)->setPicture(picture); }},
        {"begin link", kLine, [](IItemModel& m) { as<ILineModel>(m)->setBeginLink({4, 1}); }},
        {"end item", kLine, [](IItemModel& m) { as<ILineModel>(m)->setEndItemId(6); }},
        {"decorative", kLine, [](IItemModel& m) { as<ILineModel>(m)->setDecorative(true); }},
        {"points", kLine, [](IItemModel& m) { as<ILineModel>(m)->setPoints({{0, 0}, {50, 0}}); }},
        {"a point appended", kLine, [](IItemModel& m) { as<ILineModel>(m)->appendPoint({9, 9}); }},
        {"line style", kLine, [](IItemModel& m) { as<ILineModel>(m)->setLineStyle({2, 3}); }},
        {"markers", kLine, [](IItemModel& m) { as<ILineModel>(m)->setLineMarkers({{{0, 0}, {5, 0}, 0}}); }},
        {"text location", kLine, [](IItemModel& m) { as<ILineModel>(m)->setTextLocation(1); }},
        {"begin arrow", kLine, [](IItemModel& m) { as<ILineModel>(m)->setBeginArrow(2); }},
        {"end arrow", kLine, [](IItemModel& m) { as<ILineModel>(m)->setEndArrow(0); }},
        {"begin port", kLine, [](IItemModel& m) { as<ILineModel>(m)->setBeginPort(2); }},
        {"end port", kLine, [](IItemModel& m) { as<ILineModel>(m)->setEndPort(4); }},
        {"movable segments", kLine, [](IItemModel& m) { as<ILineModel>(m)->setMovableSegmentRule(2); }},
        {"run state", kActionPoint, [](IItemModel& m) { as<IRoutePointModel>(m)->setRunState(2); }},
        {"route value", kActionPoint, [](IItemModel& m) { as<IRoutePointModel>(m)->setRouteValue12(8); }},
        {"border", kActionPoint, [](IItemModel& m) { as<IRoutePointModel>(m)->setBorder({1, 4}); }},
        {"band shown", kActionPoint, [](IItemModel& m) { as<IRoutePointModel>(m)->setBandVisible(true); }},
        {"band height", kActionPoint, [](IItemModel& m) { as<IRoutePointModel>(m)->setBandHeight(14); }},
        {"outline", kActionPoint, [](IItemModel& m) { as<IRoutePointModel>(m)->setOutline({{0, 0}, {4, 4}, {0, 4}}); }},
        {"frame", kActionPoint, [](IItemModel& m) { as<IRoutePointModel>(m)->setFrameRect({0, 0, 90, 45}); }},
        {"point picture", kActionPoint, [&](IItemModel& m) { as<IRoutePointModel>(m)->setPicture(picture); }},
        {"point kind", kActionPoint, [](IItemModel& m) { as<IRoutePointModel>(m)->setPointKind(kProcessingPoint); }},
        {"event handler", kActionPoint, [](IItemModel& m) { as<IEventHandlersModel>(m)->setEventHandler(2, u"OnDone"); }},
        {"explanation", kActionPoint, [](IItemModel& m) { as<IAddressingModel>(m)->setExplanation(u"why"); }},
        {"group addressing", kActionPoint, [](IItemModel& m) { as<IAddressingModel>(m)->setGroupAddressing(true); }},
        {"task description", kActionPoint, [](IItemModel& m) { as<IAddressingModel>(m)->setTaskDescription(u"do"); }},
        {"attribute added", kActionPoint,
         [](IItemModel& m) { as<IAddressingModel>(m)->addAttribute(GUID{1, 2, 3, {}}, u"who", {}); }},
        {"addressing ids", kActionPoint,
         [](IItemModel& m) { as<IAddressingModel>(m)->setAddressingIds({GUID{7, 0, 0, {}}}); }},
        {"first branch", kConditionPoint, [](IItemModel& m) { as<IConditionPointModel>(m)->setFirstBranchLineId(3); }},
        {"second branch", kConditionPoint,
         [](IItemModel& m) { as<IConditionPointModel>(m)->setSecondBranchLineId(4); }},
        {"transition code added", kSwitchPoint,
         [](IItemModel& m) { as<ISwitchPointModel>(m)->addTransitionCode(0); }},
        {"transitions", kSwitchPoint,
         [&](IItemModel& m) { as<ISwitchPointModel>(m)->setTransitions({{text, tavo::Color::fromRgb(0xFF)}}); }},
        {"business process", kSubprocessPoint,
         [](IItemModel& m) { as<ISubprocessPointModel>(m)->setBusinessProcess(GUID{9, 9, 9, {}}); }},
        {"process task", kSubprocessPoint,
         [](IItemModel& m) { as<ISubprocessPointModel>(m)->setTaskDescription(u"sub"); }},
    };
    for (const Case& c : cases) {
        // A new element for each case keeps the changes from adding up, so a failure points to one
        // setter.
        InterfacePtr<IItemModel> element;
        ASSERT_TRUE(schema->newElement(element.put(), c.kind)) << c.what;
        const Saves saves = savesAround(*element, c.change);
        EXPECT_NE(saves.kept, saves.before) << c.what << ": the case changes nothing stored";
        EXPECT_EQ(saves.kept, saves.fresh) << c.what;
    }
}

// Changes that come in steps on data held already: each step is seen.
TEST_F(KeptStoredFormTest, ChangesOfHeldPartsDropTheKeptForm) {
    // `prepare` gives the element the part that `change` then alters or removes, and it runs
    // before the first save. The second element never runs `prepare`; it gets the part by loading
    // that save.
    struct Case {
        const char* what;
        std::int32_t kind;
        std::function<void(IItemModel&)> prepare, change;
    };
    // Four cases share this preparation and then address the attribute by index 0.
    const auto addAttribute = [](IItemModel& m) {
        as<IAddressingModel>(m)->addAttribute(GUID{1, 2, 3, {}}, u"who", {});
    };
    // Take the removed attribute: the first save contains it, the change removes it, and the next
    // save must be without it. The colour row overwrites the value 1 in slot 0 with 2, so
    // replacing an existing entry has to be noticed as well as adding one.
    const Case cases[] = {
        {"attribute removed", kActionPoint, addAttribute,
         [](IItemModel& m) { as<IAddressingModel>(m)->removeAttribute(0); }},
        {"attribute renamed", kActionPoint, addAttribute,
         [](IItemModel& m) { as<IAddressingModel>(m)->setAttributeName(0, u"whom"); }},
        {"attribute value", kActionPoint, addAttribute,
         [](IItemModel& m) { as<IAddressingModel>(m)->setAttributeValue(0, tavo::Value(u"x")); }},
        {"attribute pattern", kActionPoint, addAttribute,
         [](IItemModel& m) { as<IAddressingModel>(m)->setAttributeTypePattern(0, {{GUID{4, 0, 0, {}}}}); }},
        {"transition code set", kSwitchPoint, [](IItemModel& m) { as<ISwitchPointModel>(m)->addTransitionCode(0); },
         [](IItemModel& m) { as<ISwitchPointModel>(m)->setTransitionCode(0, u"Other"); }},
        {"transition code set if unused", kSwitchPoint,
         [](IItemModel& m) { as<ISwitchPointModel>(m)->addTransitionCode(0); },
         [](IItemModel& m) { as<ISwitchPointModel>(m)->setTransitionCodeAt(0, u"Free"); }},
        {"transition code removed", kSwitchPoint,
         [](IItemModel& m) { as<ISwitchPointModel>(m)->addTransitionCode(0); },
         [](IItemModel& m) { as<ISwitchPointModel>(m)->removeTransitionCode(0); }},
        {"colour set twice", kDecoration, [](IItemModel& m) { m.setColor(0, tavo::Color::fromRgb(1)); },
         [](IItemModel& m) { m.setColor(0, tavo::Color::fromRgb(2)); }},
    };
    for (const Case& c : cases) {
        InterfacePtr<IItemModel> element;
        ASSERT_TRUE(schema->newElement(element.put(), c.kind)) << c.what;
        // Must run before savesAround. Otherwise the part would be missing from the first save,
        // and the second element would have nothing to change.
        c.prepare(*element);
        const Saves saves = savesAround(*element, c.change);
        EXPECT_NE(saves.kept, saves.before) << c.what << ": the case changes nothing stored";
        EXPECT_EQ(saves.kept, saves.fresh) << c.what;
    }
}

// The schema changes an element's id and name for it, and a load replaces its state.
TEST_F(KeptStoredFormTest, TheSchemaAndALoadDropTheKeptForm) {
    InterfacePtr<IItemModel> element, other;
    // This element belongs to the schema, so its id and name are changed under the schema's
    // control, unlike in the tests above.
    ASSERT_TRUE(schema->createElement(element.put(), kDecoration, 0, 0));
    // Outside the schema, so that its id and name are free there.
    ASSERT_TRUE(schema->newElement(other.put(), kDecoration));
    // The rectangle makes this form differ from that of the first element in more than id and
    // name.
    other->setRect({5, 5, 60, 60});
    const std::string otherForm = save(*other);

    // Gives the element a kept form before the id and name change; `first` is also compared again
    // at the end.
    const std::string first = save(*element);
    ASSERT_TRUE(element->setId(400));
    ASSERT_TRUE(element->setName(u"Held"));
    // One save after both changes must show both. The form found here is then looked for,
    // character for character, inside the save of the whole schema.
    const std::string renamed = save(*element);
    EXPECT_NE(renamed.find("400"), std::string::npos) << renamed;
    EXPECT_NE(renamed.find("Held"), std::string::npos) << renamed;

    // The schema writes the element's new form too.
    EXPECT_NE(save(*schema).find(renamed), std::string::npos);

    // Loads into an element that already has a kept form, with id 400 in it. If that form survived
    // the load, the next save would still write the old state.
    load(*element, otherForm);
    InterfacePtr<IItemModel> fresh;
    schema->newElement(fresh.put(), kDecoration);
    // Loading the same text into an unused element gives the form to expect, without assuming that
    // a load followed by a save repeats its input exactly.
    load(*fresh, otherForm);
    EXPECT_EQ(save(*element), save(*fresh));
    // Rules out that the element went back to the form it had at the start.
    EXPECT_NE(save(*element), first);
}

}  // namespace
}  // namespace model_test
