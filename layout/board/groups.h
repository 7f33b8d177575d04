#pragma once
#include <cstdint>

#include "layout/board/board.h"
#include "layout/view/view.h"

// Groups: components, nets, shapes, tables and pours whose group field names a group's id are
// selected, moved and turned together.
namespace layout {

// Alive, not selected, not visited, the id stored; the centre is left for DrawGroupFrame.
void CreateGroup(TGroup& group, std::int32_t id);
// A free slot: not alive, not selected, id -1.
void InitGroup(TGroup& group);

// Computes the box of the group's live members and stores its centre, then draws an X at the
// centre and an L at each corner in the view's pen. A group that has no member left is cleared
// instead.
void DrawGroupFrame(const Board& board, TGroup& group, TView& view);
// Stores the centre of the group's frame (the pivot of RotateGroup) without drawing; a group
// that has no member left is cleared.
void UpdateGroupCentre(const Board& board, TGroup& group);
// Every live member takes the group's selected flag.
void SelectGroup(Board& board, const TGroup& group);
// Turns the members a quarter turn about the group's centre: component positions, net traces
// (direction modes exchanged) and the selected shapes, tables and pours. A group already turned
// in this command (visited) is left; the caller clears the visited flags before each command.
void RotateGroup(Board& board, TGroup& group);

}  // namespace layout
