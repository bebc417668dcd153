#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "SearchBoard.h"

namespace orv {

// One stage, played until no pair is left, band by band down the board. On a
// board of a thousand numbers the ends of whole plays differ by little: each is
// a sum over the whole board, and good choices in one part are lost among poor
// ones in another. Here a beam chooses each band's pairs and keeps the plays that
// leave the fewest numbers above it, so the good choices of every band add up.
// The numbers a few rows above a band seldom change again, and they judge it.
struct SweepParams {
  // Measured on random-play boards of 1,000 to 1,900 numbers: a band of 3 rows and
  // 2 unsettled ones leave the fewest (of 1 to 4 and 0 to 6), the hint's pair in
  // half of the choices (of 0 to 85 in a hundred); twice the width leaves a sixth less.
  int width = 128;           // plays kept after each band
  int plays = 16;            // from each kept play, a band's play each
  int bandRows = 3;
  int settledRows = 2;       // rows above a band's lower edge that do not judge it
  int earliestPercent = 50;  // the hint's pair in that many of a hundred, any other pair else
  std::uint64_t seed = 0;
  std::size_t boardBytes = 0;  // room for the boards kept: the width shrinks to fit
  // A sweep that runs late for this goes on narrower, to end about then.
  std::chrono::steady_clock::duration time = std::chrono::hours{24};
};

struct SweptStage {
  std::vector<SearchBoard::Step> steps;  // pairs only
  int inPlay = 0;                        // the numbers they leave
};

// Nothing when `stop`, asked after each band, said so.
std::optional<SweptStage> SweepStage(const SearchBoard& root, const SweepParams& params,
                                     const std::function<bool()>& stop);

// Stages swept one after another: an end that is still large is filled and swept
// again, and the smallest end is kept. On random-play boards of 10,000 numbers the
// first end holds 700 to 2,300 numbers, and the ends after it shrink by a tenth to
// a quarter a stage (where the greedy player's stages grow), with a rise now and
// then that the next stages seldom make up for after three.
struct DescentParams {
  SweepParams sweep;  // each stage's, but for its width and seed
  // A stage after a fill sweeps an end and its copy below it. There, bands played
  // more at random and more times from fewer boards leave fewer. Measured at equal
  // plays on 19 such boards of 96 to 2,072 numbers, 32 plays of each band from a
  // board, three in ten of them the hint's pair, left a twentieth fewer than 16
  // plays and half. Whole descents on the 7 boards of 10,000 numbers that a first
  // stage does not win ended at 79 numbers (geometric mean) in 40 s, against 121
  // in 47 s; 32 plays and 15 in a hundred: 87 in 57 s; 64 and 30: 108 in 43 s.
  int refilledPlays = 32;
  int refilledEarliestPercent = 30;
  // A stage's width by the numbers it starts with, whether it is the first stage,
  // and how many stages since the last smaller end.
  std::function<int(int inPlay, bool first, int sinceSmaller)> width;
  int leastToFill = 250;        // an end with fewer is not swept again
  int mostInPlay = 20'000;      // nor one whose fill would pass this
  int stagesWithoutGain = 3;
  // Where the stages stop gaining, ends are bred from the smallest: each of a
  // generation's ends is filled and swept `children` times, narrowly and each with
  // its own choices, and the best of all their ends make the next generation. On a
  // filled board of 548 numbers a sweep 64 wide leaves about as many as one 16,384
  // wide (320 against 305), while the ends of one start differ from those of
  // another of its size by a third: the ends worth going on from are found by going
  // on from them. On the random-play board of 1,000 numbers whose stages hold near
  // 300, a population of 8 ends with 4 children 32 wide, each judged by its own end
  // and half its family's mean, came below 40 numbers in 12 runs of 12 (in 3 to 14
  // s, median 5, on one machine); judged by its own end alone, in 6 to 10 s; with
  // the parents kept beside their children, in 0 of 6 within 20 s.
  int population = 8;
  int children = 4;
  int childWidth = 32;
  int generationsWithoutGain = 20;  // then the smallest end is kept
  // A stage with fewer numbers is bred in place of swept wide. Above it width
  // pays: filled boards of 2,916 and 4,092 numbers swept 2,048 wide kept a fifth
  // fewer than 32 wide.
  int breedBelow = 1'500;
  std::chrono::steady_clock::duration stageTime = std::chrono::hours{24};  // each stage's sweep's time
};

struct SweptDescent {
  std::vector<SearchBoard::Step> steps;  // pairs and fills, on the cells of the board swept first
  int fills = 0;
  int inPlay = 0;  // the numbers they leave
};

// The steps to the smallest end; nothing when `stop` or the stage's time ended the
// first stage.
std::optional<SweptDescent> SweepDown(const SearchBoard& from, const DescentParams& params,
                                      const std::function<bool()>& stop);

}  // namespace orv
