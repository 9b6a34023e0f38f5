// Statements: each becomes its run-time calls and then the statement test; block statements
// become C++ loops and branches whose conditions carry their statement test.
#include <algorithm>
#include <utility>

#include "translator/cpp_text.h"
#include "translator/private/generator_state.h"

namespace basc {

namespace {

std::string number(int64_t n) {
    return std::to_string(n);
}

}  // namespace

// Line numbers and named labels get different prefixes, so a line number and a label written with
// the same text cannot clash in C++.
std::string Generator::jump_label(const JumpTarget& t) const {
    return (t.is_line_number ? "line_" : "label_") + cpp_identifier(t.name);
}

void Generator::block(const Block& b) {
    for (const StmtPtr& s : b) statement(*s);
}

// This ends nearly every statement. Temporary strings made since mark are released, then the
// statement test runs at the statement's position with its resume site, and finally next_label
// places what follows that site.
void Generator::end_statement(int32_t line_number) {
    if (uses_temps_) line("values::string_release_temps(mark, 0);");
    statement_test(line_number, statement_at_, site_);
    next_label(site_);
}

// prelude_ holds lines that must run before text. Braces keep anything those lines declare local
// to this one statement. The prelude is cleared so the next emit does not repeat it.
void Generator::emit(const std::string& text) {
    if (prelude_.empty()) {
        line(text);
        return;
    }
    line("{");
    ++indent_;
    for (const std::string& p : prelude_) line(p);
    line(text);
    --indent_;
    line("}");
    prelude_.clear();
}

void Generator::statement(const Stmt& s) {
    // Between a branch's condition test and a jump nothing runs: one test serves both.
    const bool tested = std::exchange(follows_condition_, false);
    comment_source_line(s.at);
    // The per-statement state is reset here, so nothing from the previous statement leaks in. A
    // statement without a simple test gets site 0, meaning no resume site.
    uses_temps_ = false;
    spill_count_ = 0;
    statement_at_ = s.at;
    site_ = has_simple_test(s) ? new_resume_site() : 0;
    again_label(site_);
    switch (s.kind) {
        case StmtKind::Label: {
            const auto& x = static_cast<const LabelStmt&>(s);
            // Only labels that something jumps to get a C++ label. ":;" leaves a statement after
            // the label, so it stays valid before a closing brace.
            if (x.jumped_to) line(jump_label(x.label) + ":;");
            return;
        }
        case StmtKind::Assign:
            return assign(static_cast<const AssignStmt&>(s));
        case StmtKind::Print:
            return print(static_cast<const PrintStmt&>(s));
        case StmtKind::Input:
            return input(static_cast<const InputStmt&>(s));
        case StmtKind::If:
            return if_statement(static_cast<const IfStmt&>(s));
        case StmtKind::For:
            return for_statement(static_cast<const ForStmt&>(s));
        case StmtKind::While:
            return while_statement(static_cast<const WhileStmt&>(s));
        case StmtKind::Do:
            return do_statement(static_cast<const DoStmt&>(s));
        case StmtKind::Select:
            return select_statement(static_cast<const SelectStmt&>(s));
        case StmtKind::Exit: {
            const auto& x = static_cast<const ExitStmt&>(s);
            // The test has to run before the goto, because nothing after the jump executes. It is
            // skipped only when the branch condition's test already covers this statement.
            if (!tested) statement_test(s.line, s.at, site_);
            next_label(site_);
            switch (x.leaves) {
                case ExitStmt::For:
                    line("goto for_end_" + number(x.loop_id) + ";");
                    break;
                case ExitStmt::Do:
                    line("goto do_end_" + number(x.loop_id) + ";");
                    break;
                case ExitStmt::Procedure:
                    line("goto procedure_end;");
                    break;
            }
            return;
        }
        case StmtKind::Goto:
            if (!tested) statement_test(s.line, s.at, site_);
            next_label(site_);
            line("goto " + jump_label(static_cast<const GotoStmt&>(s).target) + ";");
            return;
        case StmtKind::Gosub: {
            const auto& x = static_cast<const GosubStmt&>(s);
            // When the GOSUB is not placed in line, gosub_push records the return point and the
            // jump is taken when it returns true. The return label follows, so return_dispatch can
            // come back right after the GOSUB.
            if (!gosub_in_place(x))
                line("if (program::gosub_push(" + number(x.return_point) + ")) goto " +
                     jump_label(x.target) + ";");
            if (has_return_) line(return_label(x.return_point) + ":");
            end_statement(s.line);
            return;
        }
        case StmtKind::Return:
            return return_statement(static_cast<const ReturnStmt&>(s));
        case StmtKind::OnJump:
            return on_jump(static_cast<const OnJumpStmt&>(s));
        case StmtKind::End:
            switch (static_cast<const EndStmt&>(s).how) {
                case EndStmt::System:
                    line("process::system_statement();");
                    return;
                case EndStmt::Stop:  // no interpreter to return to: STOP ends as END does
                case EndStmt::End:
                    line("process::end_program();");
                    return;
            }
            return;
        case StmtKind::Dim: {
            const auto& d = static_cast<const DimStmt&>(s);
            for (const DimItem& item : d.items) {
                // Items that are not arrays, have no symbol or have no bounds are skipped. Bounds
                // are passed as flat lower, upper pairs, and a missing lower bound uses OPTION
                // BASE: DIM a(5, 1 TO 3) with base 0 gives "0, 5, 1, 3".
                if (!item.is_array || !item.symbol || item.bounds.empty()) continue;
                std::string bounds;
                for (const DimBound& b : item.bounds) {
                    if (!bounds.empty()) bounds += ", ";
                    bounds += b.lower ? convert(expr(*b.lower), Type::Long)
                                      : number(checked_.option_base);
                    bounds += ", " + convert(expr(*b.upper), Type::Long);
                }
                if (d.redim)
                    emit("program::array_redim(" + place(*item.symbol) + ", {" + bounds + "}, " +
                         (d.preserve ? "program::RedimPreserve" : "program::RedimClear") + ");");
                else
                    emit("program::array_dim(" + place(*item.symbol) + ", {" + bounds + "});");
            }
            // A DIM of only scalars emits nothing, so it gets no statement test. dim_makes_arrays
            // applies the same filter as the loop above.
            if (dim_makes_arrays(static_cast<const DimStmt&>(s))) end_statement(s.line);
            return;
        }
        case StmtKind::Erase:
            for (const ExprPtr& a : static_cast<const EraseStmt&>(s).arrays)
                line("program::array_erase(" + place(*a->symbol) + ");");
            end_statement(s.line);
            return;
        case StmtKind::Read:
            return read_statement(static_cast<const ReadStmt&>(s));
        case StmtKind::Restore:
            line("program::data_restore(" + number(static_cast<const RestoreStmt&>(s).data_index) +
                 ");");
            end_statement(s.line);
            return;
        case StmtKind::Swap:
            return swap_statement(static_cast<const SwapStmt&>(s));
        case StmtKind::Randomize: {
            const auto& x = static_cast<const RandomizeStmt&>(s);
            if (x.seed) {
                emit("values::random_seed(" + convert(expr(*x.seed), Type::Double) +
                     ", program::SeedGiven);");
            } else {
                // Without a seed RANDOMIZE asks for one with INPUT, which a shutdown ends.
                line("program::randomize_prompt();");
                // The prompt's INPUT can make strings, so the temporaries are released at the
                // statement's end.
                uses_temps_ = true;
            }
            end_statement(s.line);
            return;
        }
        case StmtKind::ViewPrint: {
            const auto& x = static_cast<const ViewPrintStmt&>(s);
            // With a top row, the bottom is given too. before_calls keeps top computed before
            // bottom when bottom contains a call. Without rows, VIEW PRINT is called with zeros
            // and the negated Shown flag.
            if (x.top)
                emit("console::view_print(" +
                     convert(before_calls(*x.top, contains_call(*x.bottom)), Type::Long) + ", " +
                     convert(expr(*x.bottom), Type::Long) + ", program::Shown);");
            else
                line("console::view_print(0, 0, !program::Shown);");
            end_statement(s.line);
            return;
        }
        case StmtKind::Builtin:
            return builtin_statement(static_cast<const BuiltinStmt&>(s));
        case StmtKind::Call:
            return call_statement(static_cast<const CallStmt&>(s));
        case StmtKind::OnError:
            return on_error_statement(static_cast<const OnErrorStmt&>(s));
        case StmtKind::Resume:
            return resume_statement(static_cast<const ResumeStmt&>(s));
        case StmtKind::Procedure:
        case StmtKind::Declare:
        case StmtKind::Shared:
        case StmtKind::Static:
        case StmtKind::Const:
        case StmtKind::DefType:
        case StmtKind::OptionBase:
        case StmtKind::TypeDef:
        case StmtKind::Data:
            return;  // declarations: nothing happens where they stand
    }
}

bool Generator::dim_makes_arrays(const DimStmt& s) {
    for (const DimItem& item : s.items)
        if (item.is_array && item.symbol && !item.bounds.empty()) return true;
    return false;
}

// `v$ = v$ + x` with v$ a plain string variable (no element, no field, no FUNCTION's own
// name, which read is a call): the left operand is the target itself.
bool Generator::appends_to_itself(const AssignStmt& s, const std::string& dest) {
    // Only a plain scalar string target qualifies, and only when the value is a binary +. Its left
    // operand must be that same variable, producing the very code of dest, so a$ = a$ + b$
    // qualifies but a$ = b$ + a$ does not.
    const Expr& target = *s.target;
    const Expr& value = *s.value;
    if (target.type != Type::String || target.kind != ExprKind::Variable || target.subscripted ||
        !target.fields.empty() || value.kind != ExprKind::Binary || value.op != Op::Add)
        return false;
    const Expr& left = *value.args[0];
    return left.kind == ExprKind::Variable && !left.subscripted && left.fields.empty() &&
           left.symbol == target.symbol && left.symbol &&
           left.symbol->kind == Symbol::Kind::Scalar && expr(left).code == dest;
}

void Generator::assign(const AssignStmt& s) {
    if (s.target->record) return record_assign(s);
    // The target's subscripts first, then the value, as the statement is written.
    const std::string dest = held_target(*s.target, contains_call(*s.value));
    if (appends_to_itself(s, dest)) {
        // a$ = a$ + x: x's text goes after a$'s, where it can, instead of a new string; a
        // literal or MID$ of a variable is read in place.
        const std::string piece = view_saving_temporary(*s.value->args[1]);
        emit("values::store_append(" + dest + ", " +
             (piece.empty() ? expr(*s.value->args[1]).code : piece) + ");");
        // Characters read in place leave no temporary behind.
        uses_temps_ = uses_temps_ || piece.empty();
        return end_statement(s.line);
    }
    const Value value = expr(*s.value);
    // A string is always stored through store_string. A number with no temporaries goes to
    // store_and_test, which does the store and the statement test together and returns without
    // end_statement.
    if (s.target->type == Type::String) {
        emit("values::store_string(" + dest + ", " + value.code + ");");
    } else if (!uses_temps_) {
        return store_and_test(dest, convert(value, s.target->type), s.line);
    } else {
        emit("values::store(" + dest + ", " + convert(value, s.target->type) + ");");
    }
    end_statement(s.line);
}

// PRINT #, WRITE # and LPRINT: the items go to the file between files::print_begin and
// files::print_end, which writes the statement's bytes out and runs even after an error.
void Generator::print(const PrintStmt& s) {
    const bool to_file = s.file || s.printer;
    // print_begin is emitted before any item, so every item's output goes to the file or printer.
    // Temporaries are flagged so that end_statement releases them.
    if (to_file) {
        emit(
            "files::print_begin(" +
            (s.printer ? std::string("files::PrinterNumber") : convert(expr(*s.file), Type::Long)) +
            ");");
        uses_temps_ = true;
    }
    if (s.write)
        write_items(s);
    else if (s.format)
        print_using(s);
    else
        print_items(s);
    // print_end is written with line, after all the items' emitted blocks.
    if (to_file) line("files::print_end();");
    end_statement(s.line);
}

void Generator::write_items(const PrintStmt& s) {
    // WRITE # ignores separators and writes only values, each by its own type. write_end then
    // finishes the record.
    for (const PrintItem& item : s.items) {
        if (item.kind != PrintItem::Value) continue;
        const Value v = expr(*item.value);
        switch (item.value->type) {
            case Type::Integer:
                emit("files::write_integer(" + convert(v, Type::Integer) + ");");
                break;
            case Type::Long:
                emit("files::write_long(" + convert(v, Type::Long) + ");");
                break;
            case Type::Single:
                emit("files::write_single(" + convert(v, Type::Single) + ");");
                break;
            case Type::Double:
                emit("files::write_double(" + convert(v, Type::Double) + ");");
                break;
            case Type::String:
            case Type::None:
                emit("files::write_string(" + v.code + ");");
                break;
        }
    }
    line("files::write_end();");
    uses_temps_ = true;
}

void Generator::print_items(const PrintStmt& s) {
    bool ends_in_separator = false;
    for (const PrintItem& item : s.items) {
        // Only the last item decides the line end. PRINT a; ends with a separator and keeps the
        // cursor on the line, while a PRINT with no items has ends_in_separator false and ends the
        // line.
        ends_in_separator = item.kind != PrintItem::Value;
        switch (item.kind) {
            case PrintItem::Comma:
                line("console::print_next_zone();");
                break;
            case PrintItem::Semicolon:
                break;
            case PrintItem::Spc:
                emit("console::print_spc(" + convert(expr(*item.value), Type::Integer) + ");");
                break;
            case PrintItem::Tab:
                emit("console::print_tab(" + convert(expr(*item.value), Type::Integer) + ");");
                break;
            case PrintItem::Value: {
                const Value v = expr(*item.value);
                switch (item.value->type) {
                    case Type::Integer:
                        emit("program::print_item_integer(" + convert(v, Type::Integer) + ");");
                        break;
                    case Type::Long:
                        emit("program::print_item_long(" + convert(v, Type::Long) + ");");
                        break;
                    case Type::Single:
                        emit("program::print_item_single(" + convert(v, Type::Single) + ");");
                        break;
                    case Type::Double:
                        emit("program::print_item_double(" + convert(v, Type::Double) + ");");
                        break;
                    default:
                        emit("program::print_item_string(" + v.code + ");");
                        break;
                }
                // A number's text and its space are temporaries of the statement.
                uses_temps_ = true;
                break;
            }
        }
    }
    if (!ends_in_separator) line("console::print_string(values::blank_string, program::EndLine);");
}

// PRINT USING: the format, then each item by its type (INTEGER and LONG values are exact as
// DOUBLE), then the end, which keeps the line after a trailing separator.
void Generator::print_using(const PrintStmt& s) {
    emit("console::print_using_begin(" + expr(*s.format).code + ");");
    bool ends_in_separator = false;
    for (const PrintItem& item : s.items) {
        ends_in_separator = item.kind != PrintItem::Value;
        if (item.kind != PrintItem::Value) continue;
        const Value v = expr(*item.value);
        // SINGLE and STRING have their own calls; INTEGER, LONG and DOUBLE all go through
        // print_using_double.
        switch (item.value->type) {
            case Type::Single:
                emit("console::print_using_single(" + convert(v, Type::Single) + ");");
                break;
            case Type::String:
                emit("console::print_using_string(" + v.code + ");");
                break;
            default:
                emit("console::print_using_double(" + convert(v, Type::Double) + ");");
                break;
        }
    }
    line(std::string("console::print_using_end(") +
         (ends_in_separator ? "program::KeepLine" : "program::EndLine") + ");");
    uses_temps_ = true;
}

void Generator::input(const InputStmt& s) {
    if (s.file) return file_input(s);
    // The prompt is printed first and then "? " when asked for, both keeping the line, so the
    // typed input follows on the same line.
    if (s.prompt) {
        line("console::print_string(values::string_from_literal(" + cpp_string_literal(*s.prompt) +
             ", " + number(int64_t(s.prompt->size())) + "), program::KeepLine);");
    }
    if (s.question_mark)
        line("console::print_string(values::string_from_literal(\"? \", 2), program::KeepLine);");
    // The targets in the order written: an element's subscripts are computed before the next.
    std::string targets;
    for (const ExprPtr& t : s.targets) {
        // LINE INPUT reads every target as a whole-line string. A string target is passed as
        // written, while a numeric one is passed by address along with its input kind.
        const std::string type = s.line_input ? "console::InputString | console::InputLineInput"
                                              : std::string(type_info(t->type).input_kind);
        const std::string dest = target(*t);
        targets += std::string(targets.empty() ? "" : ", ") + "{" +
                   (t->type == Type::String ? dest : "&" + dest) + ", " + type + "}";
    }
    emit("program::input_statement({" + targets + "}, " +
         (s.keep_line ? "program::KeepLine" : "program::EndLine") + ");");
    uses_temps_ = true;
    end_statement(s.line);
}

// INPUT # and LINE INPUT #: each target read from the file in turn.
void Generator::file_input(const InputStmt& s) {
    // LINE INPUT # fills only the first target. INPUT # brackets its reads between input_begin and
    // input_end.
    const std::string number = convert(expr(*s.file), Type::Long);
    if (s.line_input) {
        emit("files::line_input(" + number + ", " + target(*s.targets[0]) + ");");
    } else {
        emit("files::input_begin(" + number + ");");
        for (const ExprPtr& t : s.targets) {
            const std::string dest = target(*t);
            if (t->type == Type::String)
                emit("files::input_string(" + dest + ");");
            else
                emit("files::input_number(&" + dest + ", " +
                     std::string(type_info(t->type).input_kind) + ");");
        }
        line("files::input_end();");
    }
    uses_temps_ = true;
    end_statement(s.line);
}

void Generator::if_statement(const IfStmt& s) {
    // With resume sites each ELSEIF is an IF of its own inside the ELSE before it, where
    // RESUME can tests its condition again.
    int nested = 0;
    // Each branch gets its own resume site, and later ones are named after the first. When a later
    // site is nonzero, the ELSEIF becomes an if nested inside an else guarded by decided(), and
    // nested counts the extra braces to close. asked tells condition_test whether another branch
    // or an ELSE follows.
    const int first_site = new_resume_site();
    for (size_t i = 0; i < s.branches.size(); ++i) {
        const IfBranch& b = s.branches[i];
        uses_temps_ = false;
        const int site = i == 0 ? first_site : new_resume_site(next_label_name(first_site));
        const bool asked = i + 1 < s.branches.size() || s.has_else;
        const std::string test = condition_test(b.line, b.at, site, condition(*b.condition), asked);
        if (i == 0) {
            again_label(site);
            line("if (" + test + ") {");
        } else if (site != 0) {
            --indent_;
            line("} else if (program::decided()) {");
            ++indent_;
            comment_source_line(b.at);
            again_label(site);
            line("if (" + test + ") {");
            ++nested;
        } else {
            // A condition that failed with an error decides nothing: no ELSEIF or ELSE runs.
            --indent_;
            line("} else if (program::decided() && " + test + ") {");
        }
        ++indent_;
        if (i > 0 && site == 0) comment_source_line(b.at);
        // When errors are not trapped, the body's first statement follows the condition test
        // directly, so a GOTO or EXIT there skips a second test.
        follows_condition_ = !traps_;
        block(b.body);
        follows_condition_ = false;
    }
    if (s.has_else) {
        --indent_;
        line("} else if (program::decided()) {");
        ++indent_;
        comment_source_line(s.else_at);
        block(s.else_body);
    }
    --indent_;
    line("}");
    for (; nested > 0; --nested) {
        --indent_;
        line("}");
    }
    if (!s.single_line) comment_source_line(s.end_at);
    after_condition();
    next_label(first_site);
}

void Generator::for_statement(const ForStmt& s) {
    const std::string control = "for_" + number(s.id);
    const int head = new_resume_site();
    again_label(head);
    const std::string variable = target(*s.variable);
    // for_start takes long double: every value converts exactly. Start, limit and step are
    // computed in the order written.
    const bool step_calls = s.step && contains_call(*s.step);
    // The start is held before the limit or step when either contains a call, and the limit before
    // a step with a call. This keeps start, limit and step in written order.
    const std::string first = before_calls(*s.first, contains_call(*s.last) || step_calls).code;
    const std::string last = before_calls(*s.last, step_calls).code;
    const std::string step = s.step ? expr(*s.step).code : "1";
    const bool counted = std::ranges::find(counted_loops_, &s) != counted_loops_.end();
    const std::string start = counted ? "program::counted_start(" : "program::for_start(";
    emit(start + control + ", " + first + ", " + last + ", " + step + ");");
    // Temporaries from start, limit and step are released once, before the first pass.
    if (uses_temps_) line("values::string_release_temps(mark, 0);");
    // A counted loop tests once with counted_first and then repeats with counted_next at the
    // bottom. Any other loop checks for_pass at the top of every pass and advances with for_next.
    if (counted) {
        line("if (program::counted_first(" + control + ", " + variable + ")) {");
        ++indent_;
        line("do {");
    } else {
        line("while (program::for_pass(" + control + ", " + variable + ")) {");
    }
    ++indent_;
    // The FOR line's test runs inside the loop, once per pass, at the head site.
    statement_test(s.line, s.at, head);
    next_label(head);
    block(s.body);
    comment_source_line(s.next_at);
    const int next = new_resume_site();
    again_label(next);
    if (counted) {
        --indent_;
        line("} while (program::counted_next(" + control + ", " + variable + "));");
    } else {
        line("program::for_next(" + control + ", " + variable + ");");
    }
    --indent_;
    line("}");
    // The counter the variable could not hold ends the loop with error 6 pending.
    statement_test(s.next_line, s.next_at, next);
    next_label(next);
    // The substr gives "for_", so the label reads for_end_N, the same one an EXIT FOR jumps to.
    if (s.exited) line(control.substr(0, 4) + "end_" + number(s.id) + ":;");
}

// A resume site's RESUME goes to the end of the loop's body, where the condition comes next.
void Generator::while_statement(const WhileStmt& s) {
    const int site = new_resume_site();
    line("while (" + condition_test(s.line, s.at, site, condition(*s.condition)) + ") {");
    ++indent_;
    block(s.body);
    comment_source_line(s.wend_at);
    again_label(site);
    --indent_;
    line("}");
    after_condition();
    next_label(site);
}

void Generator::do_statement(const DoStmt& s) {
    const int site = new_resume_site();
    // UNTIL negates the condition. A DO loop has one resume site, shared by its test at either
    // end.
    auto test = [&](int32_t line_number, const Position& at) {
        const std::string c = condition(*s.condition);
        return condition_test(line_number, at, site, s.until ? "!(" + c + ")" : c);
    };
    if (s.condition && s.test_at_top) {
        line("while (" + test(s.line, s.at) + ") {");
        ++indent_;
        block(s.body);
        comment_source_line(s.loop_at);
        again_label(site);
        --indent_;
        line("}");
        after_condition();
        next_label(site);
    } else if (s.condition) {
        line("do {");
        ++indent_;
        block(s.body);
        comment_source_line(s.loop_at);
        again_label(site);
        // The temporaries of the body's last statement are not counted again in the bottom test.
        uses_temps_ = false;
        const std::string t = test(s.loop_line, s.loop_at);
        --indent_;
        line("} while (" + t + ");");
        after_condition();
        next_label(site);
    } else {
        // A DO without a condition repeats until an EXIT or a jump. The DO line's own test runs at
        // the top of each pass.
        line("for (;;) {");
        ++indent_;
        again_label(site);
        statement_test(s.line, s.at, site);
        next_label(site);
        block(s.body);
        comment_source_line(s.loop_at);
        --indent_;
        line("}");
    }
    if (s.exited) line("do_end_" + number(s.id) + ":;");
}

void Generator::select_statement(const SelectStmt& s) {
    // The subject is computed once into select_N, and every CASE compares against that held value.
    const std::string holder = "select_" + number(s.id);
    // One resume site for the subject's test and END SELECT's: RESUME runs it all again.
    const int site = new_resume_site();
    again_label(site);
    const Type t = s.subject->type;
    const Value subject = expr(*s.subject);
    if (t == Type::String)
        emit("values::store_string(" + holder + ", " + subject.code + ");");
    else
        emit(holder + " = " + convert(subject, t) + ";");
    if (uses_temps_) line("values::string_release_temps(mark, 0);");
    // A subject that raised an error runs no case.
    line("if (" + condition_test(s.line, s.at, site, "true") + ") {");
    ++indent_;
    const Value held{holder, repr_of(t), 0};
    for (size_t i = 0; i < s.cases.size(); ++i) {
        const CaseClause& c = s.cases[i];
        uses_temps_ = false;
        std::string test;
        for (const CaseTest& ct : c.tests) {
            std::string one;
            // A range becomes a pair of comparisons. Each test is joined with ||, so CASE 1 TO 3,
            // 7 gives "(h >= 1 && h <= 3) || h == 7".
            if (ct.kind == CaseTest::Range) {
                one = operand(compare(held, Op::GreaterEqual, expr(*ct.value)), 11) + " && " +
                      operand(compare(held, Op::LessEqual, expr(*ct.upper)), 11);
                if (c.tests.size() > 1) one = "(" + one + ")";
            } else {
                one = compare(held, ct.kind == CaseTest::Is ? ct.op : Op::Equal, expr(*ct.value))
                          .code;
            }
            test += (test.empty() ? "" : " || ") + one;
        }
        line((i == 0 ? "if (" : "} else if (") + in_order(with_temps_released(test)) + ") {");
        ++indent_;
        comment_source_line(c.at);
        block(c.body);
        --indent_;
    }
    if (s.has_else) {
        // With no CASE clauses, the ELSE body becomes a bare block inside the subject's if.
        line(s.cases.empty() ? "{" : "} else {");
        ++indent_;
        comment_source_line(s.else_at);
        block(s.else_body);
        --indent_;
        line("}");
    } else if (!s.cases.empty()) {
        line("}");
    }
    --indent_;
    line("}");
    comment_source_line(s.end_at);
    after_condition();
    // A CASE value that raised an error is reported here when no case ran.
    statement_test(s.end_line, s.end_at, site);
    next_label(site);
}

void Generator::on_jump(const OnJumpStmt& s) {
    const int site = new_resume_site();
    again_label(site);
    const std::string index = in_order(with_temps_released(
        "program::on_index(" + convert(expr(*s.selector), Type::Integer) + ")"));
    // on_index picks 1 to n. Any other index matches no case and falls through past the switch.
    line("switch (" + condition_test(s.line, s.at, site, index) + ") {");
    ++indent_;
    for (size_t i = 0; i < s.targets.size(); ++i) {
        const std::string label = jump_label(s.targets[i]);
        // For ON GOSUB, each case pushes the return point before jumping, and breaks out of the
        // switch when gosub_push returns false.
        if (s.gosub)
            line("case " + number(int64_t(i + 1)) + ": if (program::gosub_push(" +
                 number(s.return_point) + ")) goto " + label + "; break;");
        else
            line("case " + number(int64_t(i + 1)) + ": goto " + label + ";");
    }
    --indent_;
    line("}");
    after_condition();
    // ON GOSUB then places its return label and ends like a statement, with the switch's site
    // restored into site_.
    if (s.gosub) {
        if (has_return_) line(return_label(s.return_point) + ":");
        uses_temps_ = false;
        site_ = site;
        end_statement(s.line);
    } else {
        next_label(site);
    }
}

void Generator::return_statement(const ReturnStmt& s) {
    // Inside a procedure the pop stops at gosub_floor, the routine's own entry. When return points
    // or trap entries exist, a nonzero return point jumps to the shared return_dispatch list.
    const std::string pop =
        procedure_ ? "program::gosub_pop_above(gosub_floor)" : "program::gosub_pop()";
    if (return_points_.empty() && !trap_entries_) {
        line(pop + ";");
    } else {
        // One list of the return points at the end of the routine serves every RETURN.
        line("if ((return_point = " + pop + ") != 0) goto return_dispatch;");
    }
    end_statement(s.line);
}

void Generator::builtin_call(const BuiltinStmt& s) {
    const StatementRow& row = *s.row;
    // Bit k of given is set when argument k is present, so arguments 0 and 2 give 5. A string
    // passed to a Target parameter switches to the row's string form of the call.
    uint32_t given = 0;
    std::string_view call = row.call;
    for (size_t k = 0; k < s.args.size(); ++k) {
        if (s.args[k]) given |= 1u << k;
        if (s.args[k] && row.params[k].kind == ParamKind::Target && s.args[k]->type == Type::String)
            call = row.call_with_string;
    }
    const std::vector<std::string> codes = arguments(s.args, row.params, nullptr);
    emit(fill_template(call, codes, row.params, given) + ";");
}

void Generator::builtin_statement(const BuiltinStmt& s) {
    builtin_call(s);
    // CLEAR resets the variables in their record: the routine's locals follow.
    if (s.row->name == "CLEAR" && in_routine_) clears_.push_back({out_.size(), indent_});
    for (const std::unique_ptr<BuiltinStmt>& more : s.then) builtin_call(*more);
    uses_temps_ = true;  // the run time may print or make strings of its own
    end_statement(s.line);
}

void Generator::read_statement(const ReadStmt& s) {
    for (const ExprPtr& t : s.targets) {
        emit("program::read_data(" + target(*t) + ");");
        // Only reading into a string makes temporaries.
        if (t->type == Type::String) uses_temps_ = true;
    }
    end_statement(s.line);
}

void Generator::swap_statement(const SwapStmt& s) {
    // a is held when b contains a call, so a's subscripts are computed before b's. Strings use
    // swap_strings and everything else uses swap_values.
    const std::string a = held_target(*s.a, contains_call(*s.b));
    const std::string b = target(*s.b);
    emit(std::string(s.a->type == Type::String ? "values::swap_strings(" : "values::swap_values(") +
         a + ", " + b + ");");
    end_statement(s.line);
}

}  // namespace basc
