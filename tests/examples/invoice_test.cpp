// examples/invoice.bas: every line of the invoice as PRINT USING lays it out.
#include <gtest/gtest.h>

#include <string>

#include "tests/integration/headless_program.h"

[[noreturn]] void example_invoice();

namespace {

// Worked by hand: 24 x 0.35 = 8.40, 10 x 1.20 = 12.00, 5 x 0.99 = 4.95, 1 x 12.50 = 12.50;
// they add up to 37.85, of which 20% is 7.57, giving 45.42.
constexpr const char* Invoice[] = {
    "INVOICE No. 1042",
    "For: Ada's Book Shop",
    "",
    "Item               Qty      Price      Amount",
    "----------------------------------------------",
    "Pencils             24       0.35        8.40",
    "Exercise books      10       1.20       12.00",
    "Ruler, 30 cm         5       0.99        4.95",
    "Pocket calculator    1      12.50       12.50",
    "----------------------------------------------",
    "Subtotal                               $37.85",
    "VAT 20%                                 $7.57",
    "Total                                  $45.42",
    "",
    "Pay the sum of *******$45.42 within 30 days.",
};

TEST(InvoiceExample, PrintsTheInvoiceInColumnsAndWaitsAtEnd) {
    integration::HeadlessProgram program(example_invoice);
    ASSERT_TRUE(program.wait_for_row(25, "Press any key to continue"));
    for (int r = 1; r <= 24; ++r) {
        std::string want = size_t(r) <= std::size(Invoice) ? Invoice[r - 1] : "";
        want.resize(80, ' ');
        EXPECT_EQ(program.row(r), want) << "row " << r;
    }
    EXPECT_EQ(program.press_key_until_exit(), 0);
}

}  // namespace
