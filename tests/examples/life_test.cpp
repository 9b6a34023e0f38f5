// examples/life.bas, played: each board the program draws is the one a model of the game of
// life (written here, on a board whose edges wrap) makes from the board before it, with the
// births and deaths counted alike; a glider moves one cell down and right every 4
// generations.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/integration/headless_program.h"

[[noreturn]] void example_life();

namespace {

using integration::HeadlessProgram;

constexpr int Rows = 20, Cols = 40;
constexpr int BoardTop = 2, StatsRow = 22, PromptRow = 23;

using Board = std::vector<std::string>;  // Rows strings of Cols '*' or '.'

Board board_on(const HeadlessProgram& program) {
    Board b;
    for (int r = 0; r < Rows; ++r) b.push_back(program.row(BoardTop + r).substr(0, Cols));
    return b;
}

int population(const Board& b) {
    int n = 0;
    for (const std::string& row : b)
        for (char c : row) n += c == '*';
    return n;
}

struct Counts {
    long births = 0, deaths = 0;
};

// One generation by the rules: 3 neighbours make a cell live, 2 keep a live one.
Board next_generation(const Board& b, Counts& counts) {
    Board next = b;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            int n = 0;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc)
                    if (dr != 0 || dc != 0)
                        n += b[size_t((r + dr + Rows) % Rows)][size_t((c + dc + Cols) % Cols)] ==
                             '*';
            const bool alive = b[size_t(r)][size_t(c)] == '*';
            const bool lives = n == 3 || (alive && n == 2);
            next[size_t(r)][size_t(c)] = lives ? '*' : '.';
            counts.births += lives && !alive;
            counts.deaths += alive && !lives;
        }
    return next;
}

std::string stats_line(int generation, const Board& b, const Counts& counts) {
    char text[100];
    std::snprintf(text, sizeof text,
                  "Generation %4d   Population %4d   Births %6ld   Deaths %6ld", generation,
                  population(b), counts.births, counts.deaths);
    return text;
}

// Types `keys`, waits for the stats of `generation`; the board then shown.
Board run_to(HeadlessProgram& program, const std::string& keys, int generation) {
    program.type(keys);
    char start[40];
    std::snprintf(start, sizeof start, "Generation %4d ", generation);
    EXPECT_TRUE(program.wait_for_row(StatsRow, start, std::chrono::seconds(20))) << keys;
    return board_on(program);
}

TEST(LifeExample, AGliderMovesOneCellDiagonallyEveryFourGenerations) {
    HeadlessProgram program(example_life);
    ASSERT_TRUE(program.wait_for_row(PromptRow, "Start: 1 glider, 2 blinker, 3 random soup?"));
    EXPECT_EQ(program.row(1).substr(0, 58),
              "LIFE" + std::string(38, ' ') + "* alive  . empty");
    const Board start = run_to(program, "1\r", 0);
    // The glider's corner at row 2, column 2: .*. / ..* / ***
    Board glider(Rows, std::string(Cols, '.'));
    for (auto [r, c] : {std::pair{1, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}})
        glider[size_t(r)][size_t(c)] = '*';
    EXPECT_EQ(start, glider);

    Board model = start;
    Counts counts;
    for (int g = 1; g <= 4; ++g) model = next_generation(model, counts);
    const Board after = run_to(program, "4\r", 4);
    EXPECT_EQ(after, model);
    EXPECT_EQ(program.row(StatsRow).substr(0, 65), stats_line(4, model, counts));
    // The same five cells, one row down and one column right.
    Board moved(Rows, std::string(Cols, '.'));
    for (auto [r, c] : {std::pair{2, 3}, {3, 4}, {4, 2}, {4, 3}, {4, 4}})
        moved[size_t(r)][size_t(c)] = '*';
    EXPECT_EQ(after, moved);

    program.type("0\r");
    EXPECT_TRUE(program.wait_for_row(25, "Press any key to continue"));
    EXPECT_EQ(program.row(PromptRow).substr(0, 26), "The last generation was 4 ");
    EXPECT_EQ(program.press_key_until_exit(), 0);
}

TEST(LifeExample, ARandomSoupFollowsTheRulesGenerationByGeneration) {
    HeadlessProgram program(example_life);
    ASSERT_TRUE(program.wait_for_row(PromptRow, "Start:"));
    program.type("3\r");
    ASSERT_TRUE(program.wait_for_row(PromptRow, "Seed for the soup?"));
    Board model = run_to(program, "1987\r", 0);
    // Some 30 cells in a hundred: a soup, neither empty nor full.
    EXPECT_GT(population(model), Rows * Cols / 5);
    EXPECT_LT(population(model), Rows * Cols * 2 / 5);
    Counts counts;
    int generation = 0;
    for (int steps : {1, 1, 5}) {
        for (int s = 0; s < steps; ++s) model = next_generation(model, counts);
        generation += steps;
        EXPECT_EQ(run_to(program, std::to_string(steps) + "\r", generation), model)
            << "generation " << generation;
        EXPECT_EQ(program.row(StatsRow).substr(0, 65), stats_line(generation, model, counts));
    }
    program.type("0\r");
    EXPECT_TRUE(program.wait_for_row(25, "Press any key to continue"));
    EXPECT_EQ(program.press_key_until_exit(), 0);
}

}  // namespace
