#pragma once
// What screen readers see of the keyboard heatmap: a table whose cells are the keys
// lessons ask for, each named by its label and described with its hits, misses and
// the keys typed in its place; the key the arrows are on is the focused cell. The
// interfaces of the cells belong to the heatmap's interface and go with it.

class KeyHeatmap;

// Makes queryAccessibleInterface answer for every KeyHeatmap; safe to call repeatedly.
void installKeyHeatmapAccessible();
// Tells assistive technology that the arrows moved to the walkable key `index`.
void announceKeyHeatmapFocus(KeyHeatmap* heatmap, int index);
