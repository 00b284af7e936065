// The run settings the geometry needs: what is compared (compare and strip
// mode) and which pictures are printed. The caller fills them from the
// command line; the geometry keeps no settings of its own.
#ifndef SOKOTWIN_GEOMETRY_GEOMETRY_OPTIONS_H_
#define SOKOTWIN_GEOMETRY_GEOMETRY_OPTIONS_H_

struct GeometryOptions {
  // 0: default; 'E': empty spaces only; 'T': targets only; 'i': internal
  // walls removed.
  char compareMode = 0;
  // 0: as read; 1: boxes removed; 2: boxes and targets removed.
  int stripMode = 0;
  // Picture after every cleaning pass that changed something: 'd', 'D'
  // (added walls shown as X) or 0.
  char cleanedPrint = 0;
  // Picture of every normalized level: 'n', 'N' (added walls as X) or 0.
  char normalizedPrint = 0;
};

#endif  // SOKOTWIN_GEOMETRY_GEOMETRY_OPTIONS_H_
