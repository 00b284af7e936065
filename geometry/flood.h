// FloodCells: the geometry's one breadth-first flood over the four
// neighbours of a cell (left, right, up, down). The cleaning's flood of the
// man's area, the man's walk between two cells, the connected walls of the
// internal-walls mode and the level identity's floods all go through it;
// each decides in its own callback which cell is entered and how it is
// marked. The grid's frame must stop every flood (it is wall), so that no
// neighbour lies outside the grid.
#ifndef SOKOTWIN_GEOMETRY_FLOOD_H_
#define SOKOTWIN_GEOMETRY_FLOOD_H_

#include <cstddef>
#include <cstdint>

// What a flood does with a neighbour offered to it.
enum class FloodStep {
  kPass,   // leave it
  kEnter,  // the callback marked it; its neighbours are offered later
  kStop,   // end the flood at once
};

// Floods from the seeds, queue[0] to queue[seeds - 1], which the caller
// has marked. Every cell taken from the queue offers its four neighbours
// to enter(next, generation), generation being the number of steps from
// the nearest seed to next (1 for a seed's neighbours). queue must have
// room for every cell of the grid. Returns true when enter stopped the
// flood.
template <typename Enter>
bool FloodCells(size_t width, size_t* queue, size_t seeds, Enter enter) {
  size_t head = 0;
  size_t tail = seeds;
  int64_t generation = 0;
  while (head < tail) {
    ++generation;
    const size_t generationEnd = tail;
    while (head < generationEnd) {
      const size_t cell = queue[head++];
      for (size_t next : {cell - 1, cell + 1, cell - width, cell + width}) {
        switch (enter(next, generation)) {
          case FloodStep::kPass:
            break;
          case FloodStep::kEnter:
            queue[tail++] = next;
            break;
          case FloodStep::kStop:
            return true;
        }
      }
    }
  }
  return false;
}

#endif  // SOKOTWIN_GEOMETRY_FLOOD_H_
