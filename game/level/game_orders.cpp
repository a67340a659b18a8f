// CGame: keeper orders.  A click on a building or a cage (or an item
// ordered in the panel, which the store turns into a click) queues the
// building; a free keeper is sent along the walking graph, takes the item
// at its store, works at the cage and hands the item over.
#include <cstring>

#include "engine/snd/snd.h"
#include "engine/util/str.h"
#include "game/level/game.h"
#include "game/level/request_table.h"
#include "game/objects/animal.h"
#include "game/objects/building.h"
#include "game/objects/hero.h"
#include "game/objects/path_graph.h"

namespace {

// The class code guards the cast. A null or another kind of object gives null, so callers can pass
// an order target without checking it first.
CBuilding* AsBuilding(CGameObject* o) {
    return o && o->classCode == OBJ_CLASS_BUILDING ? static_cast<CBuilding*>(o) : nullptr;
}

// Null stands for three cases alike: no object, not a building, or a building without an animal.
CAnimal* AnimalOf(CGameObject* o) {
    CBuilding* b = AsBuilding(o);
    return b ? b->animal : nullptr;
}

// A store: a building with an item list.
bool IsStore(CGameObject* o) {
    CBuilding* b = AsBuilding(o);
    return b && b->menu;
}

// The centre of the status sprite the animal shows now.
sPoint AnimalSpriteCentre(CAnimal* a) {
    // Half the size is added to the sprite's own corner, not to the animal's position alone. With
    // x 200, offset -20 and width 61 the centre is at 30 - 20 + 200 = 210.
    const ObjectStatus& s = a->StatusAt(a->status);
    const sPoint size = a->GetSpriteSize();
    return sPoint(size.x / 2 + s.offset_x + a->x, size.y / 2 + s.offset_y + a->y);
}

}  // namespace

// ------------------------------------------------------------ the queue

// Keeper 1 wins when both keepers are kept for the kind.
CHero* CGame::KeeperForKind(int kind) const {
    // The keeper returned may be busy; DispatchHero tests IsFree itself.
    if (heroes[1] && heroes[1]->AssignedTypeBuild == kind) return heroes[1];
    if (heroes[0] && heroes[0]->AssignedTypeBuild == kind) return heroes[0];
    return nullptr;
}

void CGame::RemoveHeroTarget(CGameObject* object) {
    for (int32_t i = 0; i < heroOrders.count; ++i)
        if (heroOrders[i] == object) {
            // Only the first match goes. A store can stand in the queue several times, once for
            // each visit it needs, and the later entries must stay.
            heroOrders.RemoveAt(i);
            return;
        }
}

void CGame::QueueOrder(CBuilding* building, CHero* chosen) {
    // If the queue cannot take the entry, the building is not selected either, so a selected
    // building is one that was really queued.
    if (!heroOrders.PushBack(building)) return;
    building->Select(-1);
    DispatchHeroes(chosen);
}

void CGame::DispatchHeroes(CHero* given) {
    // DispatchHero returns 1 only when it is called from inside a running dispatch. The flag
    // cannot clear while this loop spins beneath that dispatch, so the cap is what ends it;
    // otherwise the loop stops after one call.
    for (int i = 0; i < 500 && DispatchHero(given); ++i) {
    }
}

// Sends at most one keeper. With a given keeper only that one may walk; without one, the queue is
// searched from the front for the first entry whose own keeper is free. The entry stays queued
// until FinishHeroTarget removes it.
int CGame::DispatchHero(CHero* given) {
    if (dispatching) return 1;
    // Refuses nested dispatches, which would change the shared route and the queue under this one.
    // Every return from here on must clear the flag again.
    dispatching = 1;
    CHero* walker = nullptr;
    CGameObject* entry = nullptr;
    if (given) {
        if (!given->IsFree()) {
            dispatching = 0;
            return 0;
        }
        const int item = given->itemName[0] && requestTable ? requestTable->GetTypeByName(given->itemName) : -1;
        for (CGameObject* e : heroOrders) {
            CHero* candidate = KeeperForKind(e->kind);
            CAnimal* a = AnimalOf(e);
            // A keeper who already holds what the cage's animal wants becomes the candidate,
            // whatever kind he is kept for.
            if (a && a->GetRequestKind(1, 0) == item) candidate = given;
            if (candidate && candidate->IsFree()) {
                entry = e;
                break;
            }
        }
        walker = given;  // the given keeper walks whoever the candidate was
    } else {
        for (CGameObject* e : heroOrders) {
            // When no entry has a free keeper, walker may still be set to a busy one, but entry
            // stays null and the check at the end sends nobody.
            walker = KeeperForKind(e->kind);
            if (walker && walker->IsFree()) {
                entry = e;
                break;
            }
        }
        if (!walker) {
            // Nobody is kept for the queue's kinds: a keeper that already
            // carries what the first cage's animal wants takes it.
            CGameObject* first = heroOrders.count > 0 ? heroOrders[0] : nullptr;
            // Only the front of the queue is considered here, and only if it is a cage with an
            // animal; the orders behind it wait their turn.
            CAnimal* a = first && first->kind == (int)ObjectKind::Cage ? AnimalOf(first) : nullptr;
            if (!a) {
                dispatching = 0;
                return 0;
            }
            const int wanted = a->GetRequestKind(1, 0);
            for (CHero* h : heroes)
                if (h && h->itemName[0] && requestTable && requestTable->GetTypeByName(h->itemName) == wanted) {
                    walker = h;
                    break;
                }
            if (!walker) {
                dispatching = 0;
                return 0;
            }
            entry = first;
        }
    }
    // A cage may be served by either keeper, another building only by the keeper kept for its
    // kind. The keeper is tested for being free here because the search by carried item does not
    // do so.
    if (walker && entry && walker->IsFree() &&
        (entry->kind == (int)ObjectKind::Cage || entry->kind == walker->AssignedTypeBuild)) {
        // route is a buffer shared with UpdateKeepersIdle and is emptied before each search.
        // Without a graph the keeper gets an empty route.
        route.Resize(0);
        if (graph) graph->FindPath(route, walker->node, entry->node);
        walker->orderTarget = entry;
        walker->bonusTarget = nullptr;
        // The animal cannot be picked up while its keeper is on the way.
        if (CAnimal* a = AnimalOf(entry)) a->assignedKeeper = walker;
        walker->WalkRoute(route, walker->speed);
    }
    dispatching = 0;
    return 0;
}

// ------------------------------------------------------------ a click

void CGame::OnObjectClicked(CGameObject* object) {
    // A store takes the click as a visit for its keeper, another non-cage building is queued as it
    // is, and a cage is queued only if a keeper holds the wanted item or is about to fetch it.
    CBuilding* b = AsBuilding(object);
    if (!b) return;
    // A selected cage already has its order, and a building without a node cannot be walked to.
    if ((b->IsCage() && b->selected) || b->node == -1) return;
    CGameObject* first = heroOrders.count > 0 ? heroOrders[0] : nullptr;
    if (b->menu) {
        // A second click on the store that ends the queue replaces an
        // order instead of queueing it again.
        const int32_t n = b->orderedItems.count;
        // The two newest items are compared: A, A loses the repeated A, while A, B loses A so that
        // B takes its place. No queue entry is added, because the last one already stands for the
        // visit.
        if (heroOrders.count > 0 && heroOrders[heroOrders.count - 1] == b && n >= 2) {
            if (std::strcmp(b->orderedItems[n - 1].name, b->orderedItems[n - 2].name) == 0)
                b->orderedItems.RemoveAt(n - 1);
            else
                b->orderedItems.RemoveAt(n - 2);
            return;
        }
        // A store of neither kind gets no chosen keeper, and DispatchHero looks for one itself.
        CHero* chosen = b->kind == (int)ObjectKind::SendsKeeper0   ? heroes[0]
                        : b->kind == (int)ObjectKind::SendsKeeper1 ? heroes[1]
                                                                   : nullptr;
        QueueOrder(b, chosen);
        return;
    }
    if (!b->IsCage()) {
        // Mini-game buildings are served by dragging the animal there.
        if (first == b || (requestTable && requestTable->GetSubTypeByType(b->kind) == 3)) return;
        QueueOrder(b, nullptr);
        return;
    }
    CAnimal* a = b->animal;
    if (first == b || !a) return;
    const int wanted = a->GetRequestKind(1, 0);
    if (wanted == 0 || a->vipState == 1) return;
    // For each keeper a visit still waiting at his store is looked at first, because it will
    // change what he carries. What he holds now counts only if no such visit is queued.
    for (int h = 0; h < 2; ++h) {
        const int storeKind = h == 0 ? (int)ObjectKind::SendsKeeper0 : (int)ObjectKind::SendsKeeper1;
        int32_t storeAt = -1;
        for (int32_t i = 0; i < heroOrders.count && storeAt < 0; ++i) {
            CBuilding* s = AsBuilding(heroOrders[i]);
            if (s && s->menu && s->kind == storeKind && s->orderedItems.count > 0) storeAt = i;
        }
        if (storeAt >= 0) {
            CBuilding* store = static_cast<CBuilding*>(heroOrders[storeAt]);
            // The newest item is the one that counts, as the cage would be queued behind that
            // visit.
            const ItemOrder& last = store->orderedItems[store->orderedItems.count - 1];
            if (!requestTable || requestTable->GetTypeByName(last.name) != wanted) continue;
            int uses = requestTable->GetNumberUseByName(last.name);
            if (uses == -1) {
                QueueOrder(b, nullptr);
                break;
            }
            // Every later order for the same item takes one use of it.
            for (int32_t i = storeAt + 1; i < heroOrders.count && uses > 0; ++i) {
                CAnimal* other = AnimalOf(heroOrders[i]);
                if (other && other->GetRequestKind(1, 0) == wanted) --uses;
            }
            // With 3 uses and two later cages wanting the same item, one use is left and the cage
            // is queued. With three such cages nothing is left and the click queues nothing.
            if (uses > 0) QueueOrder(b, nullptr);
            break;
        }
        CHero* keeper = heroes[h];
        if (!keeper || !keeper->itemName[0] || !requestTable ||
            requestTable->GetTypeByName(keeper->itemName) != wanted)
            continue;
        // A use is taken off only on arrival, so the last one may still be needed for the order
        // this keeper is walking to.
        if (keeper->IsBusy() && keeper->itemNumberUse == 1) continue;
        // A free keeper with a spent item puts it away and the search goes on. Unlimited items
        // have -1 and pass both tests.
        if (!keeper->IsBusy() && keeper->itemNumberUse == 0) {
            keeper->SetActionName("", 1);
            continue;
        }
        // If the keeper is busy the order just waits; he takes up the queue again when
        // FinishHeroTarget dispatches him.
        QueueOrder(b, keeper);
        break;
    }
    // The click answer: the animal asks, and the panel shows what for.
    if (!a->CanBeDragged() && !b->selected) {
        // QueueOrder selects the building, so a cage still unselected here is one whose click led
        // to no order.
        sndPlayEx("ig_click_animalask", 0, -1.0f, SoundPan(b->x), -1.0f);
        SelectPanelButton(requestTable ? requestTable->GetNameByType(wanted) : nullptr);
    }
}

// ------------------------------------------------------------ arrival

// The keeper is done with its target: off the queue, on to the next one.
void CGame::FinishHeroTarget(CHero* keeper, CGameObject* target) {
    // The link is cleared only if it is this keeper's, so another keeper's claim on the animal
    // survives.
    if (CAnimal* a = AnimalOf(target))
        if (a->assignedKeeper == keeper) a->assignedKeeper = nullptr;
    // The entry and the target must both be gone before the dispatch below, or the same order
    // could be found again.
    RemoveHeroTarget(target);
    keeper->orderTarget = nullptr;
    DispatchHeroes(keeper);
}

void CGame::DropHeroItem(CHero* keeper) {
    keeper->SetActionName("", 1);
    PublishRequestCounts(1);
}

void CGame::OnHeroArrived(CHero* keeper) {
    if (!keeper->IsFree()) return;
    OnKeeperAtBonus(keeper);  // it then has no order: the queue goes on
    CGameObject* target = keeper->orderTarget;
    if (!target) {
        if (heroOrders.count > 0) DispatchHeroes(keeper);
        return;
    }
    CBuilding* building = AsBuilding(target);
    if (IsStore(target)) {
        // One item is taken per visit, oldest first. The name is handed over before RemoveAt drops
        // its entry, and the store stays selected until its last item is gone.
        if (building->orderedItems.count > 0) {
            keeper->SetActionName(building->orderedItems[0].name, 1);
            PublishRequestCounts(1);
            building->orderedItems.RemoveAt(0);
            if (building->orderedItems.count == 0) building->Deselect();
        } else {
            // A store clicked with nothing ordered would hold its keeper
            // there for the rest of the day.
            building->Deselect();
        }
        FinishHeroTarget(keeper, target);
        return;
    }
    target->Deselect();
    CAnimal* a = building ? building->animal : nullptr;
    // The animal may have left the cage while the keeper was walking; the order is then simply
    // closed.
    if (!a) {
        FinishHeroTarget(keeper, target);
        return;
    }
    const int request = a->GetRequestKind(0, 0);
    if (request == 0) {
        if (keeper->itemName[0] &&
            ((requestTable && !requestTable->IsNeeded(keeper->itemName, 0) && heroOrders.count == 0) ||
             keeper->itemNumberUse == 0))
            DropHeroItem(keeper);
        FinishHeroTarget(keeper, target);
        return;
    }
    // The use is taken on arrival, before the work starts. An item with one use is thus at 0 while
    // the keeper works, and DeliverHeroItem drops it afterwards.
    if (keeper->itemNumberUse != -1) --keeper->itemNumberUse;  // -1: unlimited
    CDynArray<sPoint> points;
    switch ((ObjectKind)request) {
        case ObjectKind::Hammer:
            // The hammer points come from the animal's house, found by name, and not from the cage
            // the keeper stands at. If the house is not found the list stays empty.
            if (CGameObject* house = objects ? objects->FindByName(a->houseName) : nullptr)
                if (CBuilding* h = AsBuilding(house))
                    for (const sPoint& p : h->hammerCells) points.PushBack(p);
            break;
        case ObjectKind::Spade:
            // Only the first cell of kind 4 that is in use and has a sprite gives a point, at the
            // centre of the sprite: x 310 and width 40 give 330.
            for (const TrashCell& c : building->trashCells)
                if (c.sprite && c.inUse && c.cellKind == 4) {
                    points.PushBack(sPoint(c.x + c.sprite->width / 2, c.y + c.sprite->height / 2));
                    break;
                }
            break;
        case ObjectKind::Clean:
        case ObjectKind::Service:
        case ObjectKind::Net:
            for (const sPoint& p : building->cleanServiceCells) points.PushBack(p);
            break;
        default: points.PushBack(AnimalSpriteCentre(a)); break;
    }
    bool serve;
    const char* itemFor = nullptr;
    if (request == (int)ObjectKind::Hungry) {
        // Hungry is matched against this animal's own food; the other requests are matched through
        // the item name the table gives for their kind.
        serve = keeper->itemName[0] && strICmp(keeper->itemName, a->name_food) == 0;
    } else {
        const char* name = requestTable ? requestTable->GetNameByType(request) : nullptr;
        // Relax needs no item in hand, so it is served whatever the keeper carries.
        serve = request == (int)ObjectKind::Relax ||
                (name && keeper->itemName[0] && strICmp(keeper->itemName, name) == 0);
        if (request == (int)ObjectKind::Relax) itemFor = "relax";
    }
    // When the work starts, the target and the queue entry are kept, since OnHeroActionDone reads
    // them later. Otherwise the order is closed at once and the animal keeps its request.
    if (serve) {
        keeper->StartAction(a->actionTime, points, itemFor);
        a->StartHeroCleaning();
    } else {
        FinishHeroTarget(keeper, target);
    }
}

// ------------------------------------------------------------ the work is done

void CGame::OnHeroActionDone(CHero* keeper) {
    CGameObject* target = keeper->orderTarget;
    if (!target) {
        if (heroOrders.count > 0) DispatchHeroes(keeper);
        return;
    }
    CAnimal* a = AnimalOf(target);
    if (a) a->inService = 0;
    // The delivery comes first because it reads the keeper's target, which FinishHeroTarget clears
    // before sending him on.
    DeliverHeroItem(keeper, a);
    FinishHeroTarget(keeper, target);
}

void CGame::DeliverHeroItem(CHero* keeper, CAnimal* animal) {
    const bool store = IsStore(keeper->orderTarget);
    // The request may have ended during the work. It is then not counted as served, and only the
    // question of keeping the item remains.
    if (animal && animal->GetRequestKind(0, 0) != 0 && animal->keeperWorking) {
        // Read before SetRequest(0) clears it; food is reported as 2, other requests as 1.
        const int served = animal->GetRequestKind(0, 0);
        animal->SetRequest(0);
        animal->RequestServed(IsFoodKind(served) ? 2 : 1);
        // The wait is measured on the animal's clock and lasts 500 longer than the work: a work
        // time of 2000 gives 2500.
        if (keeper->workTime != 0) animal->postRequestWait = TimedFraction{animal->clock, keeper->workTime + 500};
        PublishRequestCounts(1);
        const int uses = requestTable && keeper->itemName[0] ? requestTable->GetNumberUseByName(keeper->itemName) : -1;
        if (uses != -1 && keeper->itemNumberUse == 0) DropHeroItem(keeper);
    }
    if (store || !keeper->itemName[0]) return;
    if (requestTable && !requestTable->IsNeeded(keeper->itemName, 1)) {
        DropHeroItem(keeper);
        return;
    }
    // The order just served is still in the queue, so a count above 1 means that another one is
    // waiting.
    if (heroOrders.count > 1 && requestTable)
        for (CGameObject* e : heroOrders) {
            CAnimal* other = AnimalOf(e);
            const char* name = other ? requestTable->GetNameByType(other->GetRequestKind(1, 0)) : nullptr;
            if (name && strICmp(name, keeper->itemName) == 0) return;  // kept for that order
        }
    keeper->SetActionName("", 1);
}

// ------------------------------------------------------------ keepers in the day's step

void CGame::UpdateKeepersIdle() {
    for (int i = 0; i < 2; ++i) {
        CHero* h = heroes[i];
        if (!h || h->IsBusy() || h->workState != HERO_IDLE || h->idleSteps <= 30) continue;
        // A negative home means none is known. A keeper already at home is skipped, so he is not
        // sent on an empty walk again and again.
        if (heroHome[i] < 0 || h->node == heroHome[i]) continue;
        route.Resize(0);
        if (graph) graph->FindPath(route, h->node, heroHome[i]);
        // With both targets cleared, his arrival at home is not taken for an order; OnHeroArrived
        // then just looks at the queue.
        h->orderTarget = nullptr;
        h->bonusTarget = nullptr;
        h->WalkRoute(route, h->speed);
    }
    if (CHero* second = heroes[1]) {
        // Checked on each call, so the block on the second keeper's items is lifted as soon as
        // they are no longer needed.
        if (second->AssignedItemNeeded())
            second->BlockAssignedItems();
        else
            second->UnblockAssignedItems();
    }
}

// A right click: every order goes except the one a keeper works on; the
// keepers stop at their next waypoint and lose their items.
void CGame::DeselectAll() {
    CGameObject* kept = nullptr;
    for (CGameObject* e : heroOrders) {
        CAnimal* a = AnimalOf(e);
        if (a && a->keeperWorking) {
            kept = e;
            break;
        }
    }
    deselectPending = 0;
    // The queue is empty while the objects get the message; the order being worked on is put back
    // afterwards, so that finishing it goes the usual way.
    heroOrders.Resize(0);
    if (objects) objects->Broadcast((int)ObjectMessage::DeselectAll, 0);
    PublishRequestCounts(1);
    if (kept) heroOrders.PushBack(kept);
    ForgetPanelChoices();
    for (CHero* h : heroes) {
        if (!h) continue;
        h->RequestStop();
        h->SetActionName("", 0);
    }
    for (int i = 0; i < animalCount; ++i) {
        CAnimal* a = animals[i];
        if (!a) continue;
        a->ClearPlaceFlags();
        // If no order was kept, AnimalOf gives null and all animals lose their keeper, so they are
        // no longer held for one on the way.
        if (AnimalOf(kept) != a) a->assignedKeeper = nullptr;
    }
}

void CGame::DropUnneededItems() {
    // While orders are waiting, a carried item may still be meant for one of them, so nothing is
    // dropped until the queue is empty.
    if (heroOrders.count != 0 || !requestTable) return;
    bool any = false;
    for (CHero* h : heroes) {
        if (!h || !h->itemName[0] || requestTable->IsNeeded(h->itemName, 1)) continue;
        h->SetActionName("", 1);
        any = true;
    }
    // The counts are published once after the loop, and only if an item was really dropped.
    if (any) PublishRequestCounts(1);
}
