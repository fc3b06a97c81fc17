// Applying undo snapshots incrementally: two controls show the same schema and go
// through the same seeded edits, one applying its snapshots incrementally and one by
// reloading the whole stored state; after every step, undo and redo both show the
// same stored text, items, selection, current item and scroll position, and the
// incremental one keeps the items of the elements the step did not change.
#include <map>
#include <random>
#include <string>
#include <utility>

#include "SnapshotFixture.h"

namespace drafel::testing {
namespace {

constexpr std::int32_t kDecorations = 120;
constexpr std::int32_t kPerRow = 12;

tavo::Rect frameOf(std::int32_t n) {
    const std::int32_t x = 40 + (n % kPerRow) * 120, y = 40 + (n / kPerRow) * 80;
    return {x, y, x + 80, y + 40};
}

class SnapshotApplyTest : public SnapshotFixture {
  protected:
    // Decorations in rows with a decorative line from each to its right neighbour,
    // z-indexes by position, as a stored flowchart holds them.
    std::string storedFlowchart() {
        auto schema = newSchema({});
        std::vector<std::int32_t> ids;
        std::int32_t z = 0;
        for (std::int32_t n = 0; n < kDecorations; ++n) {
            auto model = createSchemaElement(*schema, schemamodel::kDecoration);
            model->setRect(frameOf(n));
            model->setZOrder(z++);
            ids.push_back(model->getId());
        }
        for (std::int32_t n = 0; n + 1 < kDecorations; ++n) {
            if ((n + 1) % kPerRow == 0) continue;
            auto model = createSchemaElement(*schema, schemamodel::kLine);
            model->setZOrder(z++);
            auto line = tavo::queryInterface<ILineModel>(model.get());
            const tavo::Rect a = frameOf(n), b = frameOf(n + 1);
            line->setDecorative(true);
            line->setBeginLink({ids[static_cast<std::size_t>(n)], 3});
            line->setBeginPort(3);
            line->setEndItemId(ids[static_cast<std::size_t>(n) + 1]);
            line->setEndPort(1);
            line->setPoints({{a.right, a.center().y}, {b.left, b.center().y}});
        }
        return schemaText(schema.get());
    }

    void show(FlowchartControl& c, tavo::InterfacePtr<IGraphicalSchema>& schema, const std::string& stored) {
        schema = newSchema({});
        readText(stored, [&](IListInStreamHolder* reader) {
            tavo::queryInterface<IListStreamPersist>(schema.get())->load(reader);
        });
        c.owner().setSchema(schema.get());
    }

    // The stored form of each element of the control's schema, by id.
    static std::map<std::int32_t, std::string> elementTexts(FlowchartControl& c) {
        std::map<std::int32_t, std::string> texts;
        IGraphicalSchema& schema = *c.getCurrentSchema();
        for (std::int32_t i = 0; i < schema.getElementCount(); ++i) {
            tavo::InterfacePtr<IItemModel> model;
            schema.getElement(model.put(), i);
            const auto persist = tavo::queryInterface<IListStreamPersist>(model.get());
            texts[model->getId()] = textOf([&](IListOutStreamHolder* writer) { persist->save(writer); });
        }
        return texts;
    }

    // What must be the same in both controls.
    struct Seen {
        std::string state;
        std::vector<std::int32_t> items;
        // Each item's frame and title as the item holds them, beside the stored text.
        std::vector<tavo::Rect> frames;
        std::vector<std::u16string> titles;
        std::vector<std::uint32_t> selected;
        std::int32_t current;
        tavo::Point scroll;
        bool canUndo, canRedo;
        bool operator==(const Seen&) const = default;
    };
    static Seen seen(SnapshotApplyTest& test, FlowchartControl& c) {
        Seen s{test.stateText(c), {}, {}, {}, {}, c.currentItemId, c.scrollPos, c.canUndo(), c.canRedo()};
        for (const auto& item : c.items) {
            s.items.push_back(item->getId());
            tavo::Rect frame{};
            item->getRect(frame);
            s.frames.push_back(frame);
            orsa::BasicString title;
            item->getTitleText(title);
            s.titles.push_back(std::u16string(title.view()));
        }
        c.getSelectedItemIds(s.selected);
        return s;
    }

    // One seeded edit, made alike on a control: a move, a copy, a deletion, an
    // insertion, a title edit or a property change of a few items.
    static void edit(FlowchartControl& c, std::uint32_t seed) {
        std::mt19937 random(seed);
        const auto pick = [&](std::size_t count) { return static_cast<std::size_t>(random() % count); };
        std::vector<std::int32_t> decorations;
        for (const auto& item : c.items)
            if (!tavo::queryInterface<ILineItem>(item.get())) decorations.push_back(item->getId());
        c.selectItemsByIds({});
        const std::size_t chosen = 1 + pick(4);
        std::vector<std::uint32_t> ids;
        for (std::size_t i = 0; i < chosen && !decorations.empty(); ++i)
            ids.push_back(static_cast<std::uint32_t>(decorations[pick(decorations.size())]));
        c.selectItemsByIds(ids);
        const tavo::Point offset{static_cast<std::int32_t>(pick(9)) * 10 - 40, static_cast<std::int32_t>(pick(9)) * 10};
        c.scrollPos = {static_cast<std::int32_t>(pick(3)) * 50, 0};
        switch (pick(6)) {
            case 0:
                c.owner().pushUndoSnapshot(u"Move");
                for (const auto& item : c.selection) {
                    tavo::Rect rect{};
                    item->getRect(rect);
                    item->setRect(rect.offsetBy(offset));
                }
                break;
            case 1: c.duplicateSelection(offset); break;
            case 2: c.deleteSelection(); break;
            case 3: {
                c.owner().pushUndoSnapshot(u"Insert");
                auto item = c.createElementView(schemamodel::kDecoration, 0);
                c.setupNewItem(item.get());
                item->setRect(tavo::Rect{0, 0, 80, 40}.offsetBy(offset));
                c.placeAtTop(item.get());
                break;
            }
            case 4:
                c.owner().pushUndoSnapshot(u"Title");
                for (const auto& item : c.selection) {
                    const std::u16string title = u"step " + std::u16string(1, static_cast<char16_t>(u'a' + pick(26)));
                    item->setTitleText(orsa::BasicString(title.c_str(), title.size()));
                }
                break;
            default:
                c.owner().pushUndoSnapshot(u"Colour");
                for (const auto& item : c.selection) {
                    IGraphicalSchema& schema = *c.getCurrentSchema();
                    tavo::InterfacePtr<IItemModel> model;
                    schema.getElement(model.put(), schema.findElementIndex(item->getId()));
                    model->setColor(0, tavo::Color::fromRgb(static_cast<std::uint32_t>(pick(0x1000000))));
                }
                break;
        }
    }
};

// Hears the control events of a control while it lives.
struct EventListening {
    explicit EventListening(IUnknown* control) : recorder(com::makeObject<ControlEventRecorder>()) {
        const auto container = tavo::queryInterface<IConnectionPointContainer>(control);
        EXPECT_EQ(container->FindConnectionPoint(IControlEvents::iid, point.put()), S_OK);
        EXPECT_EQ(point->Advise(recorder, &cookie), S_OK);
    }
    ~EventListening() {
        point->Unadvise(cookie);
        recorder->Release();
    }
    EventListening(const EventListening&) = delete;
    EventListening& operator=(const EventListening&) = delete;

    ControlEventRecorder* recorder;
    tavo::InterfacePtr<IConnectionPoint> point;
    std::uint32_t cookie = 0;
};

TEST_F(SnapshotApplyTest, RandomEditsUndoneAndRedoneIncrementallyMatchTheWholeReload) {
    const std::string stored = storedFlowchart();
    const tavo::InterfacePtr<IUnknown> wholeUnknown = newControl();
    FlowchartControl& whole = controlOf(wholeUnknown.get());
    const EventListening wholeEvents(wholeUnknown.get());
    whole.setSnapshotsAppliedIncrementally(false);
    tavo::InterfacePtr<IGraphicalSchema> schema, wholeSchema;
    show(*control, schema, stored);
    show(whole, wholeSchema, stored);
    const std::string start = stateText();
    ASSERT_EQ(start, stateText(whole));
    ASSERT_GT(control->items.size(), 200u);

    constexpr int kSteps = 24;
    std::size_t keptOverall = 0;
    for (int step = 0; step < kSteps; ++step) {
        const std::uint32_t seed = 1000u + static_cast<std::uint32_t>(step);
        edit(*control, seed);
        edit(whole, seed);
        ASSERT_EQ(seen(*this, *control), seen(*this, whole)) << "after edit " << step;

        // Each item by id, with its element's stored form.
        std::map<std::int32_t, std::pair<ISchemaItem*, std::string>> before;
        const auto textsBefore = elementTexts(*control);
        for (const auto& item : control->items)
            before[item->getId()] = {item.get(), textsBefore.at(item->getId())};
        const std::size_t events = recorder->log.size(), wholeEventCount = wholeEvents.recorder->log.size();
        control->executeUndo();
        whole.executeUndo();
        ASSERT_EQ(seen(*this, *control), seen(*this, whole)) << "after undo " << step;
        EXPECT_EQ(Log(recorder->log.begin() + events, recorder->log.end()),
                  Log(wholeEvents.recorder->log.begin() + wholeEventCount, wholeEvents.recorder->log.end()));
        // An item stays the live item exactly when its element's stored form did not change.
        const auto textsAfter = elementTexts(*control);
        for (const auto& item : control->items) {
            const auto held = before.find(item->getId());
            const bool unchanged = held != before.end() && held->second.second == textsAfter.at(item->getId());
            const bool kept = held != before.end() && held->second.first == item.get();
            EXPECT_EQ(kept, unchanged) << "undo " << step << ", item " << item->getId();
            keptOverall += kept ? 1 : 0;
        }

        control->executeRedo();
        whole.executeRedo();
        ASSERT_EQ(seen(*this, *control), seen(*this, whole)) << "after redo " << step;
    }
    EXPECT_GT(keptOverall, 0u);
    for (int step = 0; step < kSteps; ++step) {
        control->executeUndo();
        whole.executeUndo();
        ASSERT_EQ(seen(*this, *control), seen(*this, whole)) << "undoing step " << kSteps - step;
    }
    EXPECT_FALSE(control->canUndo());
    EXPECT_EQ(stateText(), start);
}

// Equal z-indexes are ordered by the schema's order, which only the whole binding
// knows: an undo to such a state orders the items as the whole reload does.
TEST_F(SnapshotApplyTest, AStateWithEqualZIndexesIsOrderedAsTheWholeReloadOrdersIt) {
    const tavo::InterfacePtr<IUnknown> wholeUnknown = newControl();
    FlowchartControl& whole = controlOf(wholeUnknown.get());
    whole.setSnapshotsAppliedIncrementally(false);
    const std::string stored = schemaText(newSchema({{.rect = {0, 0, 40, 30}, .zOrder = 2},
                                                     {.rect = {100, 0, 140, 30}, .zOrder = 1},
                                                     {.rect = {200, 0, 240, 30}, .zOrder = 0}})
                                              .get());
    tavo::InterfacePtr<IGraphicalSchema> schema, wholeSchema;
    show(*control, schema, stored);
    show(whole, wholeSchema, stored);
    for (FlowchartControl* c : {control, &whole}) {
        c->owner().pushUndoSnapshot(u"Level");
        for (const auto& item : c->items) item->setZOrder(0);
        c->owner().pushUndoSnapshot(u"Move");
        c->findItemById(1)->setRect({0, 50, 40, 80});
        c->executeUndo();
    }
    EXPECT_EQ(itemIds(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(seen(*this, *control), seen(*this, whole));
}

}  // namespace
}  // namespace drafel::testing
