// The parser's state and its parsing functions, one per construct, shared by the files
// that parse blocks, statements and expressions.
#pragma once

#include <vector>

#include "translator/ast.h"
#include "translator/diagnostics.h"
#include "translator/token.h"

namespace basc {

// The statements that close a block, as the parser meets them at the start of a statement.
enum class Closer {
    None,
    Next,
    Wend,
    Loop,
    ElseIf,
    Else,
    EndIf,
    Case,
    EndSelect,
    EndSub,
    EndFunction,
    EndDef,
    NewProcedure,  // SUB or FUNCTION while one is open: the open one lacks its END
};

// PSET, PRESET, CIRCLE, PAINT, WINDOW, PALETTE: the graphics statements named by a name.
bool is_graphics_statement(const std::string& name);

class Parser {
public:
    Parser(const std::vector<Token>& tokens, Diagnostics& diagnostics)
        : tokens_(tokens), diagnostics_(diagnostics) {}

    Program parse_program();

    // ---- the token cursor (parser.cpp) ----
    const Token& peek(size_t ahead = 0) const;
    const Token& advance();
    bool at(TokenKind kind) const { return peek().kind == kind; }
    bool at_keyword(Keyword k) const;
    bool at_name(std::string_view name) const;
    bool accept(TokenKind kind);
    bool accept_keyword(Keyword k);
    // Consumes the token or reports "expected `what`" and returns false.
    bool expect(TokenKind kind, const char* what);
    bool expect_keyword(Keyword k);
    bool at_statement_end() const;
    void skip_statement();
    void error(Position at, std::string message);
    void error_here(std::string message) { error(peek().at, std::move(message)); }
    // Reports what stands where the statement should have ended, and skips it.
    void expect_statement_end();

    // ---- blocks (parse_blocks.cpp) ----
    Block parse_block();
    // The body of a block statement: its statements up to the closer that ends them, with
    // `owner` open meanwhile.
    Block parse_body(Stmt& owner);
    // Takes the closer `c` of `owner` at the cursor and records its place and line (its
    // statement test reports that line). False, with "FOR without NEXT" and the like at the
    // opener, when something else stands there.
    bool close_block(const Stmt& owner, Closer c, Position& at, int32_t& line);
    Closer closer_here() const;
    bool closer_is_open(Closer c) const;
    // A new statement node at the cursor, with the line's number.
    template <typename T>
    T* begin_statement(std::unique_ptr<T>& node) {
        node = std::make_unique<T>();
        node->at = peek().at;
        node->line = line_;
        return node.get();
    }
    void parse_statement(Block& into);
    void parse_if(Block& into);
    void parse_for(Block& into);
    void parse_while(Block& into);
    void parse_do(Block& into);
    void parse_select_case(Block& into);
    void parse_exit(Block& into);
    void parse_inline_statements(Block& into);

    // ---- procedures (parse_procedures.cpp) ----
    void find_sub_names();
    void parse_procedure();
    void parse_def_fn();
    bool parse_procedure_head(ProcedureHead& head);
    void parse_declare(Block& into);
    void parse_call(Block& into);
    void parse_bare_call(Block& into);
    void parse_name_list(Block& into, StmtKind kind);
    void parse_common(Block& into);
    bool parse_declared_name(std::vector<DimItem>& items);
    // The open SUB or FUNCTION, or null.
    ProcedureStmt* open_procedure() const;

    // ---- simple statements (parse_statements.cpp) ----
    void parse_assignment(Block& into);
    void parse_print(Block& into);
    bool parse_print_using(PrintStmt& s);  // false after an error (reported)
    bool parse_print_items(PrintStmt& s);
    void parse_input(Block& into);
    void parse_line_input(Block& into);
    void parse_goto(Block& into);
    void parse_gosub(Block& into);
    void parse_return(Block& into);
    void parse_on(Block& into);
    void parse_end(Block& into);
    void parse_dim(Block& into);
    void parse_erase(Block& into);
    void parse_const(Block& into);
    void parse_deftype(Block& into);
    void parse_option_base(Block& into);
    void parse_data(Block& into);
    void parse_read(Block& into);
    void parse_restore(Block& into);
    void parse_swap(Block& into);
    void parse_randomize(Block& into);
    void parse_view_print(Block& into);
    void parse_builtin_statement(Block& into, const StatementRow& row);
    void parse_mid_statement(Block& into, const StatementRow& row);
    void parse_key(Block& into);
    void parse_def_seg(Block& into);
    bool parse_jump_target(JumpTarget& target);

    // ---- graphics statements (parse_graphics_statements.cpp) ----
    // PSET, PRESET, CIRCLE, PAINT, WINDOW, PALETTE, and GET and PUT with a point.
    void parse_graphics_statement(Block& into);
    void parse_pset(Block& into, bool reset);
    void parse_graphics_line(Block& into);
    void parse_circle(Block& into);
    void parse_paint(Block& into);
    void parse_graphics_view(Block& into);
    void parse_window(Block& into);
    void parse_graphics_get(Block& into);
    void parse_graphics_put(Block& into);
    void parse_palette(Block& into);
    BuiltinStmt* begin_graphics(std::unique_ptr<BuiltinStmt>& s, int row);
    bool parse_point(ExprPtr& x, ExprPtr& y, bool* step);
    bool parse_rectangle(BuiltinStmt& s, int& present);
    bool parse_optional(ExprPtr& into);
    bool parse_array_argument(ExprPtr& array, ExprPtr& index);
    // ---- files and devices (parse_file_statements.cpp) ----
    // False when the statement at the cursor is not one of them.
    bool parse_file_statement(Block& into);
    void parse_open(Block& into);
    void parse_close(Block& into);
    void parse_field(Block& into);
    void parse_get_put(Block& into);
    void parse_justify(Block& into);
    void parse_name_statement(Block& into);
    void parse_file_number_statement(Block& into, const char* row_name);
    void parse_write_or_lprint(Block& into);
    Type parse_type_name();
    // The n of STRING * n (1 to 32767); 0 after an error (reported).
    int32_t parse_string_length();

    // ---- TYPE blocks (parse_records.cpp) ----
    void parse_type_block(Block& into);

    // ---- expressions (parse_expressions.cpp) ----
    ExprPtr parse_expression(int min_precedence = 0);
    ExprPtr parse_prefix();
    ExprPtr parse_primary();
    ExprPtr parse_number();
    ExprPtr parse_name();
    ExprPtr parse_target();         // a variable or array element to store into
    bool parse_arguments(Expr& e);  // false after an error (reported)
    bool count_operator();

    // ---- state ----
    struct OpenBlock {
        StmtKind kind;
        Stmt* stmt;
    };

    const std::vector<Token>& tokens_;
    Diagnostics& diagnostics_;
    size_t pos_ = 0;
    Program program_;
    std::vector<OpenBlock> open_;   // the blocks around the statement being parsed
    int32_t line_ = 0;              // the statement test's number for the current line
    int single_line_if_depth_ = 0;  // inside the statements of a single-line IF
    int expression_depth_ = 0;
    int expression_operators_ = 0;  // in the outermost expression being parsed
    bool gave_up_ = false;          // nesting beyond the limit: the rest is not parsed
    // NEXT i, j: the names after the first still close loops further out.
    std::vector<ExprPtr> pending_next_;
    Position pending_next_at_;
    // The names SUB and DECLARE SUB give anywhere in the source: `name args` calls them.
    std::vector<std::string> sub_names_;
};

}  // namespace basc
