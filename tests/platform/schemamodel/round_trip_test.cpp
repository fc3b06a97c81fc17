// Every datum callers set survives the schema's save and a load into a fresh schema,
// read back through the same interfaces.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model_readings.h"
#include "model_test_support.h"
#include "tavo/text.h"

namespace model_test {
namespace {

using namespace schemamodel;

// One datum of one element: how it is set and how it is read.
struct ElementDatum {
    std::string name;
    std::int32_t kind;
    std::function<void(IItemModel&)> set;
    std::function<std::string(IItemModel&)> read;
};

// One datum of the schema itself.
struct SchemaDatum {
    std::string name;
    std::function<void(IGraphicalSchema&)> set;
    std::function<std::string(IGraphicalSchema&)> read;
};

template <class I>
InterfacePtr<I> as(IUnknown& object) {
    auto result = tavo::queryInterface<I>(&object);
    EXPECT_TRUE(result) << "the element lacks the interface";
    return result;
}

tavo::LocalWString local(std::initializer_list<std::pair<const char16_t*, const char16_t*>> entries) {
    tavo::LocalWString s;
    for (auto& [language, value] : entries) s.setString(language, value);
    return s;
}

tavo::Color rgb(std::uint32_t colour) { return tavo::Color::fromRgb(colour); }
tavo::TqPicture picture(const char16_t* path) { return tavo::TqPicture(tavo::URL(u"res", path)); }
constexpr GUID kAttributeA = com::guid("0A0A0A0A-1111-2222-3333-444444444444");
constexpr GUID kAttributeB = com::guid("0B0B0B0B-1111-2222-3333-444444444444");
constexpr GUID kTypeNumber = com::guid("7E000001-0000-0000-0000-000000000001");
constexpr GUID kTypeString = com::guid("7E000001-0000-0000-0000-000000000002");
constexpr GUID kProcessRef = com::guid("B0B0B0B0-5555-6666-7777-888888888888");

// The data of IItemModel, for one kind; the values differ by kind so that elements
// cannot pass for each other.
std::vector<ElementDatum> commonData(std::int32_t kind) {
    const std::int32_t k = kind;
    std::vector<ElementDatum> d;
    auto add = [&](std::string name, std::function<void(IItemModel&)> set, std::function<std::string(IItemModel&)> read) {
        d.push_back({name + " of kind " + std::to_string(k), k, std::move(set), std::move(read)});
    };
    add("rectangle", [k](IItemModel& m) { m.setRect({10 + k, 20, 130 + k, 90 + k}); },
        [](IItemModel& m) { tavo::Rect r; m.getRect(r); return text(r); });
    add("title", [](IItemModel& m) { m.setTitleText(local({{u"en", u"Approve"}, {u"ru", u"Утвердить"}, {u"#", u"Raw"}})); },
        [](IItemModel& m) { tavo::LocalWString t; m.getTitleText(t); return text(t); });
    add("tooltip", [](IItemModel& m) { m.setToolTip(local({{u"ru", u"Подсказка"}, {u"en", u"Hint \"quoted\""}})); },
        [](IItemModel& m) { tavo::LocalWString t; m.getToolTip(t); return text(t); });
    add("name", [k](IItemModel& m) { m.setName(tavo::widen(("Element_" + std::to_string(k)).c_str())); },
        [](IItemModel& m) { orsa::BasicString n; m.getName(n); return text(n); });
    add("font", [k](IItemModel& m) {
            tavo::Font f(3, 0);
            f.faceName = u"Serif";
            f.height = 14 + k;
            f.weight = 700;
            f.italic = true;
            f.underline = true;
            f.strikeOut = k % 2 == 0;
            f.flags = 0x7F;
            m.setFont(f);
        },
        [](IItemModel& m) { tavo::Font f; m.getFont(f); return text(f); });
    for (std::int32_t c = 0; c < 3; ++c)
        add("colour " + std::to_string(c),
            [c, k](IItemModel& m) {
                m.setColor(c, c == 1 ? tavo::Color(tavo::Color::kStyle, tavo::CompositeID(kTypeNumber, -40 - k))
                                     : rgb(0x102030u * (c + 1) + k));
            },
            [c](IItemModel& m) { tavo::Color colour; m.getColor(c, colour); return text(colour); });
    add("transparency", [](IItemModel& m) { m.setTransparent(true); }, [](IItemModel& m) { return text(m.getTransparent()); });
    add("hyperlink", [](IItemModel& m) { m.setHyperlink(true); }, [](IItemModel& m) { return text(m.getHyperlink()); });
    add("z-order", [k](IItemModel& m) { m.setZOrder(100 - k); }, [](IItemModel& m) { return text(m.getZOrder()); });
    add("tab index", [k](IItemModel& m) { m.setTabIndex(k + 3); }, [](IItemModel& m) { return text(m.getTabIndex()); });
    add("group id", [k](IItemModel& m) { m.setGroupId(7 + k); }, [](IItemModel& m) { return text(m.getGroupId()); });
    add("alignments", [](IItemModel& m) { m.setHAlign(2); m.setVAlign(0); },
        [](IItemModel& m) { return text(m.getHAlign()) + '/' + text(m.getVAlign()); });
    add("picture stretch", [](IItemModel& m) { m.setPictureStretch(2); },
        [](IItemModel& m) { return text(m.getPictureStretch()); });
    add("picture placement", [](IItemModel& m) { m.setPicturePlacement(4); },
        [](IItemModel& m) { return text(m.getPicturePlacement()); });
    add("bound language", [](IItemModel& m) { m.setBoundLanguage(u"ru"); },
        [](IItemModel& m) { orsa::BasicString c; m.getBoundLanguage(c); return text(c); });
    return d;
}

std::vector<ElementDatum> decorationData() {
    return {
        {"shape", kDecoration, [](IItemModel& m) { as<IDecorationModel>(m)->setShape(13); },
         [](IItemModel& m) { return text(as<IDecorationModel>(m)->getShape()); }},
        {"shape option", kDecoration, [](IItemModel& m) { as<IDecorationModel>(m)->setShapeOption(3); },
         [](IItemModel& m) { return text(as<IDecorationModel>(m)->getShapeOption()); }},
        {"angle", kDecoration, [](IItemModel& m) { as<IDecorationModel>(m)->setAngle(0.1 + 0.2); },
         [](IItemModel& m) { return text(as<IDecorationModel>(m)->getAngle()); }},
        {"decoration picture", kDecoration, [](IItemModel& m) { as<IDecorationModel>(m)->setPicture(picture(u"deco.png")); },
         [](IItemModel& m) { tavo::TqPicture p; as<IDecorationModel>(m)->getPicture(p); return text(p); }},
    };
}

std::vector<ElementDatum> lineData() {
    auto line = [](IItemModel& m) { return as<ILineModel>(m); };
    return {
        {"begin link", kLine, [=](IItemModel& m) { line(m)->setBeginLink({3, 1}); },
         [=](IItemModel& m) { LineBeginAnchor a; return text(line(m)->getBeginLink(a)); }},
        {"end item", kLine, [=](IItemModel& m) { line(m)->setEndItemId(6); },
         [=](IItemModel& m) { return text(line(m)->getEndItemId()); }},
        {"ports", kLine, [=](IItemModel& m) { line(m)->setBeginPort(3); line(m)->setEndPort(8); },
         [=](IItemModel& m) { return text(line(m)->getBeginPort()) + '/' + text(line(m)->getEndPort()); }},
        {"points", kLine, [=](IItemModel& m) { line(m)->setPoints({{0, 0}, {40, 0}, {40, -30}}); line(m)->appendPoint({90, -30}); },
         [=](IItemModel& m) { std::vector<tavo::Point> p; line(m)->getPoints(p); return text(p); }},
        {"markers", kLine, [=](IItemModel& m) { line(m)->setLineMarkers({{{40, 0}, {40, -30}, 1}, {{40, -30}, {90, -30}, 2}}); },
         [=](IItemModel& m) { std::vector<LineMarker> v; line(m)->getLineMarkers(v); return text(v); }},
        {"line style", kLine, [=](IItemModel& m) { line(m)->setLineStyle({3, 2}); },
         [=](IItemModel& m) { tavo::TqLine s; line(m)->getLineStyle(s); return text(s); }},
        {"arrows", kLine, [=](IItemModel& m) { line(m)->setBeginArrow(2); line(m)->setEndArrow(0); },
         [=](IItemModel& m) { return text(line(m)->getBeginArrow()) + '/' + text(line(m)->getEndArrow()); }},
        {"text location", kLine, [=](IItemModel& m) { line(m)->setTextLocation(1); },
         [=](IItemModel& m) { return text(line(m)->getTextLocation()); }},
        {"decorative flag", kLine, [=](IItemModel& m) { line(m)->setDecorative(true); },
         [=](IItemModel& m) { return text(line(m)->isDecorative()); }},
        {"movable segments", kLine, [=](IItemModel& m) { line(m)->setMovableSegmentRule(kAllSegmentsMovable); },
         [=](IItemModel& m) { return text(line(m)->getMovableSegmentRule()); }},
    };
}

std::vector<ElementDatum> routePointData(std::int32_t kind) {
    const std::int32_t k = kind;
    auto route = [](IItemModel& m) { return as<IRoutePointModel>(m); };
    const std::string of = " of kind " + std::to_string(k);
    return {
        {"border" + of, k, [=](IItemModel& m) { route(m)->setBorder({2, 3 + k}); },
         [=](IItemModel& m) { tavo::TqLine b; route(m)->getBorder(b); return text(b); }},
        {"picture" + of, k, [=](IItemModel& m) { route(m)->setPicture(picture(u"point.png")); },
         [=](IItemModel& m) { tavo::TqPicture p; route(m)->getPicture(p); return text(p); }},
        {"band" + of, k, [=](IItemModel& m) { route(m)->setBandVisible(true); route(m)->setBandHeight(12 + k); },
         [=](IItemModel& m) { return text(route(m)->isBandVisible()) + '/' + text(route(m)->getBandHeight()); }},
        {"outline" + of, k, [=](IItemModel& m) { route(m)->setOutline({{1, 2}, {30 + k, 2}, {15, 40}}); },
         [=](IItemModel& m) { std::vector<tavo::Point> o; route(m)->getOutline(o); return text(o); }},
        {"run state" + of, k, [=](IItemModel& m) { route(m)->setRunState(3); },
         [=](IItemModel& m) { return text(route(m)->getRunState()); }},
        {"route value" + of, k, [=](IItemModel& m) { route(m)->setRouteValue12(40 + k); },
         [=](IItemModel& m) { return text(route(m)->getRouteValue13()); }},
    };
}

std::vector<ElementDatum> pointKindData() {
    auto addressing = [](IItemModel& m) { return as<IAddressingModel>(m); };
    auto switching = [](IItemModel& m) { return as<ISwitchPointModel>(m); };
    auto subprocess = [](IItemModel& m) { return as<ISubprocessPointModel>(m); };
    return {
        {"branch line ids", kConditionPoint,
         [](IItemModel& m) { as<IConditionPointModel>(m)->setFirstBranchLineId(3); as<IConditionPointModel>(m)->setSecondBranchLineId(4); },
         [](IItemModel& m) {
             auto c = as<IConditionPointModel>(m);
             return text(c->getFirstBranchLineId()) + '/' + text(c->getSecondBranchLineId());
         }},
        {"explanation", kActionPoint, [=](IItemModel& m) { addressing(m)->setExplanation(u"Who signs"); },
         [=](IItemModel& m) { orsa::BasicString t; addressing(m)->getExplanation(t); return text(t); }},
        {"group addressing", kActionPoint, [=](IItemModel& m) { addressing(m)->setGroupAddressing(true); },
         [=](IItemModel& m) { return text(addressing(m)->getGroupAddressing()); }},
        {"action task description", kActionPoint, [=](IItemModel& m) { addressing(m)->setTaskDescription(u"Sign the order"); },
         [=](IItemModel& m) { orsa::BasicString t; addressing(m)->getTaskDescription(t); return text(t); }},
        {"addressing attributes", kActionPoint,
         [=](IItemModel& m) {
             auto a = addressing(m);
             a->addAttribute(kAttributeA, u"Department", {{kTypeString}});
             a->addAttribute(kAttributeB, u"Amount", {{kTypeNumber, kTypeString}});
             a->setAttributeValue(0, tavo::Value(orsa::BasicString(u"Sales")));
             a->setAttributeValue(1, tavo::Value(1250.5));
         },
         [=](IItemModel& m) {
             auto a = addressing(m);
             std::string t;
             for (std::int32_t i = 0; i < a->getAttributeCount(0); ++i) {
                 orsa::BasicString name;
                 GUID id;
                 tavo::Value value;
                 tavo::TypeDomainPattern pattern;
                 a->getAttributeName(name, i);
                 a->getAttributeId(id, i);
                 a->getAttributeValue(value, i, true);
                 a->getAttributeTypePattern(i, pattern);
                 t += text(name) + text(id) + text(value) + text(pattern) + ';';
             }
             std::vector<GUID> ids;
             a->getAddressingIds(ids);
             return t + text(ids);
         }},
        {"transitions", kSwitchPoint,
         [=](IItemModel& m) {
             auto s = switching(m);
             s->addTransitionCode(0);
             s->addTransitionCode(1);
             s->setTransitionCodeAt(0, u"Approved");
             s->setTransitions({{local({{u"en", u"Approved"}}), rgb(0x00FF00)},
                                {local({{u"ru", u"Отклонено"}}), tavo::Color(tavo::Color::kAutomatic, {})}});
         },
         [=](IItemModel& m) {
             auto s = switching(m);
             std::string t;
             for (std::int32_t i = 0; i < s->getTransitionCount(); ++i) t += text(orsa::BasicString(s->getTransitionCode(i))) + ';';
             std::vector<SwitchTransition> records;
             s->getTransitions(records);
             return t + text(records);
         }},
        {"business process", kSubprocessPoint, [=](IItemModel& m) { subprocess(m)->setBusinessProcess(kProcessRef); },
         [=](IItemModel& m) { GUID g; subprocess(m)->getBusinessProcess(g); return text(g); }},
        {"sub-process task description", kSubprocessPoint,
         [=](IItemModel& m) { subprocess(m)->setTaskDescription(u"Run the delivery"); },
         [=](IItemModel& m) { orsa::BasicString t; subprocess(m)->getTaskDescription(t); return text(t); }},
    };
}

std::vector<ElementDatum> eventHandlerData() {
    std::vector<ElementDatum> d;
    for (std::int32_t kind : {kEntryPoint, kEndPoint, kConditionPoint, kActionPoint, kSwitchPoint, kProcessingPoint,
                              kSubprocessPoint}) {
        d.push_back({"event handlers of kind " + std::to_string(kind), kind,
                     [kind](IItemModel& m) {
                         auto h = as<IEventHandlersModel>(m);
                         for (std::int32_t i = 0; i < h->getEventCount(); ++i)
                             h->setEventHandler(i, tavo::widen(("Handler" + std::to_string(kind * 10 + i)).c_str()));
                     },
                     [](IItemModel& m) {
                         auto h = as<IEventHandlersModel>(m);
                         std::string t;
                         for (std::int32_t i = 0; i < h->getEventCount(); ++i) {
                             orsa::BasicString name;
                             h->getEventHandler(name, i);
                             t += text(name);
                         }
                         return t;
                     }});
    }
    return d;
}

std::vector<ElementDatum> everyElementDatum() {
    std::vector<ElementDatum> all;
    auto append = [&](std::vector<ElementDatum> more) { all.insert(all.end(), more.begin(), more.end()); };
    for (std::int32_t kind = 0; kind < kElementKindCount; ++kind) append(commonData(kind));
    append(decorationData());
    append(lineData());
    for (std::int32_t kind = kEntryPoint; kind <= kSubprocessPoint; ++kind) append(routePointData(kind));
    append(pointKindData());
    append(eventHandlerData());
    return all;
}

InterfacePtr<IViewProperties> viewOfSchema(IGraphicalSchema& schema) {
    InterfacePtr<IUnknown> object;
    schema.getViewProperties(object.put());
    return tavo::queryInterface<IViewProperties>(object.get());
}

std::vector<SchemaDatum> everySchemaDatum() {
    auto view = [](IGraphicalSchema& s) { return viewOfSchema(s); };
    std::vector<SchemaDatum> d = {
        {"grid step", [=](IGraphicalSchema& s) { view(s)->setGridStep({7, 11}); },
         [=](IGraphicalSchema& s) { tavo::Size step; view(s)->getGridStep(step); return text(step); }},
        {"grid enabled", [=](IGraphicalSchema& s) { view(s)->setGridEnabled(false); },
         [=](IGraphicalSchema& s) { return text(view(s)->isGridEnabled()); }},
        {"grid drawing", [=](IGraphicalSchema& s) { view(s)->setDrawGridMode(2); },
         [=](IGraphicalSchema& s) { return text(view(s)->getDrawGridMode()); }},
        {"z-order mode", [=](IGraphicalSchema& s) { view(s)->setZOrderMode(1); },
         [=](IGraphicalSchema& s) { return text(view(s)->getZOrderMode()); }},
        {"output mode", [](IGraphicalSchema& s) { s.setUseOutput(2); },
         [](IGraphicalSchema& s) { return text(s.getOutputMode()); }},
        {"tag", [](IGraphicalSchema& s) { s.setTag(tavo::Value(orsa::BasicString(u"order-42"))); },
         [](IGraphicalSchema& s) { tavo::Value v; s.getTag(v); return text(v); }},
        {"editor key", [](IGraphicalSchema& s) { s.setEditorKey(kProcessRef); },
         [](IGraphicalSchema& s) { GUID g; s.getEditorKey(g); return text(g); }},
    };
    for (std::int32_t i = 0; i < 4; ++i)
        d.push_back({"view colour " + std::to_string(i), [=](IGraphicalSchema& s) { view(s)->setColor(i, rgb(0xABCD00u + i)); },
                     [=](IGraphicalSchema& s) { tavo::Color c; view(s)->getColor(i, c); return text(c); }});
    const tavo::Value printValues[] = {tavo::Value(8.0), tavo::Value(2.0), tavo::Value(75.0), tavo::Value(true),
                                       tavo::Value(3.0), tavo::Value(orsa::BasicString(u"tray"))};
    for (std::int32_t i = 0; i < 19; ++i) {
        const tavo::Value value = printValues[i % 6];
        d.push_back({"print setting " + std::to_string(i), [=](IGraphicalSchema& s) { view(s)->setPrintSetting(i, value); },
                     [=](IGraphicalSchema& s) { return text(view(s)->getPrintSetting(i)); }});
    }
    return d;
}

class RoundTripTest : public SchemaModelTest {};

TEST_F(RoundTripTest, EveryDatumSurvivesSaveAndLoadIntoAFreshSchema) {
    auto untouched = newSchema();
    auto defaults = addEveryKind(*untouched);
    auto source = newSchema();
    auto made = addEveryKind(*source);

    const auto elementData = everyElementDatum();
    const auto schemaData = everySchemaDatum();
    std::vector<std::string> expected;
    for (const auto& datum : elementData) {
        datum.set(*made[datum.kind]);
        expected.push_back(datum.read(*made[datum.kind]));
        EXPECT_NE(expected.back(), datum.read(*defaults[datum.kind])) << datum.name << " is set to its default";
    }
    std::vector<std::string> expectedSchema;
    for (const auto& datum : schemaData) {
        datum.set(*source);
        expectedSchema.push_back(datum.read(*source));
        EXPECT_NE(expectedSchema.back(), datum.read(*untouched)) << datum.name << " is set to its default";
    }

    auto target = newSchema();
    load(*target, save(*source));

    ASSERT_EQ(idsOf(*target), idsOf(*source));
    for (std::int32_t i = 0; i < kElementKindCount; ++i) EXPECT_EQ(element(*target, i)->getKind(), i);
    for (std::size_t i = 0; i < elementData.size(); ++i) {
        const auto& datum = elementData[i];
        EXPECT_EQ(datum.read(*element(*target, datum.kind)), expected[i]) << datum.name;
    }
    for (std::size_t i = 0; i < schemaData.size(); ++i)
        EXPECT_EQ(schemaData[i].read(*target), expectedSchema[i]) << schemaData[i].name;
    EXPECT_EQ(save(*target), save(*source)) << "the loaded schema stores the same text";
}

TEST_F(RoundTripTest, LoadReplacesTheContentInPlaceWithFreshViews) {
    auto source = newSchema();
    auto made = addEveryKind(*source);
    made[3]->setId(30);
    const std::string text = save(*source);

    auto target = newSchema();
    auto old = addEveryKind(*target);
    old.resize(3);  // keep a few of the old elements referenced
    InterfacePtr<IUnknown> oldView = viewOf(*old[0]);
    IGraphicalSchema* identity = target.get();

    load(*target, text);
    EXPECT_EQ(target.get(), identity);
    EXPECT_EQ(idsOf(*target), idsOf(*source)) << "ids and order as stored";
    for (std::int32_t i = 0; i < target->getElementCount(); ++i) {
        auto model = element(*target, i);
        EXPECT_NE(model.get(), made[i].get());
        EXPECT_NE(viewOf(*model).get(), oldView.get());
        auto view = tavo::queryInterface<ITestView>(viewOf(*model).get());
        ASSERT_TRUE(view);
        EXPECT_EQ(view->boundModel(), model.get()) << "a fresh view bound to the loaded element";
    }
    // The old elements are no longer the schema's, but still whole.
    InterfacePtr<IGraphicalSchema> owner;
    old[0]->getSchema(owner.put());
    EXPECT_FALSE(owner);
    EXPECT_EQ(old[0]->getKind(), 0);
    // Fresh ids continue above the loaded ones.
    InterfacePtr<IItemModel> next;
    target->createElement(next.put(), kLine, 0, 0);
    EXPECT_GT(next->getId(), 30);
}

// Lines of every length about the reader's gathering of sixteen points at a time
// keep each point in order.
TEST_F(RoundTripTest, PointListsOfAnyLengthKeepEveryPoint) {
    for (int count : {0, 1, 15, 16, 17, 32, 33, 50}) {
        SCOPED_TRACE(count);
        std::vector<tavo::Point> points;
        for (int i = 0; i < count; ++i) points.push_back({i * 10, i % 2 ? -i : i});
        auto source = newSchema();
        InterfacePtr<IItemModel> model;
        source->createElement(model.put(), kLine, 0, 0);
        tavo::queryInterface<ILineModel>(model.get())->setPoints(points);
        auto target = newSchema();
        load(*target, save(*source));
        std::vector<tavo::Point> loaded;
        tavo::queryInterface<ILineModel>(element(*target, 0).get())->getPoints(loaded);
        EXPECT_EQ(loaded, points);
    }
}

TEST_F(RoundTripTest, EmptyInputLoadsAsAnEmptySchema) {
    for (const char* stored : {"", "{}", " \n"}) {
        auto target = newSchema();
        addEveryKind(*target);
        load(*target, stored);
        EXPECT_EQ(target->getElementCount(), 0) << '"' << stored << '"';
        InterfacePtr<IItemModel> first;
        target->createElement(first.put(), kEntryPoint, 0, 0);
        EXPECT_EQ(first->getId(), 1) << "an empty schema counts ids from 1 again";
    }
}

TEST_F(RoundTripTest, ASchemaWithoutViewPropertiesKeepsTheOnesOfTheTarget) {
    auto source = newSchema();
    source->setExtension(nullptr);
    auto target = newSchema();
    viewOfSchema(*target)->setGridStep({9, 9});
    load(*target, save(*source));
    tavo::Size step;
    viewOfSchema(*target)->getGridStep(step);
    EXPECT_EQ(step, (tavo::Size{9, 9}));
}

TEST_F(RoundTripTest, SwitchCodesAndRecordsKeepTheirOwnLengths) {
    auto source = newSchema();
    auto made = addEveryKind(*source);
    auto sw = tavo::queryInterface<ISwitchPointModel>(made[kSwitchPoint].get());
    sw->setTransitions({{local({{u"en", u"One"}}), rgb(1)}});
    sw->addTransitionCode(0);
    sw->addTransitionCode(0);  // a second code before its record is written back
    auto target = newSchema();
    load(*target, save(*source));
    auto loaded = tavo::queryInterface<ISwitchPointModel>(element(*target, kSwitchPoint).get());
    std::vector<SwitchTransition> records;
    loaded->getTransitions(records);
    EXPECT_EQ(loaded->getTransitionCount(), 2);
    EXPECT_EQ(records.size(), 1u);
}

}  // namespace
}  // namespace model_test
