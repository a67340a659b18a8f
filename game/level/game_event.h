// Ids of the events objects and windows send to the level controller
// (CGame::Notify takes the id as an int: data and windows may send any
// number).  Ids 48 and above are ignored.
#pragma once

enum class GameEvent : int {
    ObjectClicked = 2,
    HeroArrived = 3,
    HeroActionDone = 4,
    AnimalPickedUp = 5,
    AddCash = 6,
    RequestChanged = 7,
    HeroItemSet = 12,
    StartMiniGame = 20,
    MiniGameClosed = 21,
    EndOfDay = 24,
    BabyGrownUp = 25,
    PopupPlus = 29,
    PopupMinus = 30,
    AddCounter = 31,
    FreeItemName = 34,
    CollectBonus = 35,
    BonusGone = 36,
    GoodWork = 39,
    RequestEnded = 40,
    CrowLanded = 41,
    CrowLeaves = 42,
    ShowHint = 43,
    ContinueTutorial = 44,
    CloseTip = 45,
    FirstIgnored = 48,
};
