// Ids of the events objects and windows send to the level controller
// (CGame::Notify).  Ids 48 and above are ignored.
#pragma once

enum GameEvent : int {
    GE_OBJECT_CLICKED = 2,
    GE_HERO_ARRIVED = 3,
    GE_HERO_ACTION_DONE = 4,
    GE_ANIMAL_PICKED_UP = 5,
    GE_ADD_CASH = 6,
    GE_REQUEST_CHANGED = 7,
    GE_HERO_ITEM_SET = 12,
    GE_START_MINI_GAME = 20,
    GE_MINI_GAME_CLOSED = 21,
    GE_END_OF_DAY = 24,
    GE_BABY_GROWN_UP = 25,
    GE_POPUP_PLUS = 29,
    GE_POPUP_MINUS = 30,
    GE_ADD_COUNTER = 31,
    GE_FREE_ITEM_NAME = 34,
    GE_COLLECT_BONUS = 35,
    GE_BONUS_GONE = 36,
    GE_GOOD_WORK = 39,
    GE_REQUEST_ENDED = 40,
    GE_CROW_LANDED = 41,
    GE_CROW_LEAVES = 42,
    GE_SHOW_HINT = 43,
    GE_CONTINUE_TUTORIAL = 44,
    GE_CLOSE_TIP = 45,
    GE_FIRST_IGNORED = 48,
};
