// The pass that gives every shown Box its size and place. Boxes start it by themselves.
#pragma once

#include <span>
#include <vector>

#include "engine/ui/box.h"

namespace tharn {

class Label;

class BoxLayout {
 public:
  explicit BoxLayout(World& world);

  void LayOut(Box& root);

 private:
  // A box during a pass. A node's children are neighbours in `nodes_`, somewhere after it.
  struct Node {
    Box* box;
    Label* label = nullptr;
    Vec2 scale{1, 1};
    size_t firstChild = 0;
    size_t childCount = 0;
    Vec2 natural;  // what it asks for and what it gets, both in its parent's units
    Vec2 size;
    Vec2 position;
    int columns = 1;
  };
  using Axis = float Vec2::*;

  void LayOutEverything(World& world);
  void Gather(Box& root);
  std::span<Node> ChildrenOf(const Node& node);
  std::span<Node*> FlowingChildrenOf(const Node& node);

  void Measure(Node& node, Axis axis);
  float ContentLength(Node& node, Axis axis);
  static float TextLength(const Node& node, Axis axis);

  void Arrange(Node& node, Axis axis);
  void ArrangeLine(const Node& node, Axis axis, float room);
  void ArrangeGrid(Node& node, Axis axis, float room);
  static void ArrangeAlone(Node& child, Axis axis, float room, Anchor anchor);

  static void Apply(const Node& node, bool isRoot);

  std::vector<Node> nodes_;
  std::vector<Node*> flowing_;
};

}  // namespace tharn
