// Error trapping in the generated C++. Only a program with ON ERROR pays for it: its
// statement tests send a trappable error to the handler (`error_trap`, a switch over the
// handlers ON ERROR GOTO named), and every statement test of the routine is a numbered
// resume site with two C++ labels, the statement's start (RESUME) and the place after it
// (RESUME NEXT), which `resume_dispatch` reaches by number. A procedure's tests end its
// frame instead, so the error reaches the routine's statement that called it.
#include "translator/private/generator_state.h"

namespace basc {

void Generator::prepare_error_traps() {
    traps_ = program_.has_on_error;
    if (!traps_) return;
    // ERL: the last line number at or before each line of the source.
    erl_at_.assign(size_t(source_.line_count()) + 2, 0);
    auto note = [&](Stmt& s) {
        if (s.kind != StmtKind::Label) return;
        const auto& label = static_cast<const LabelStmt&>(s).label;
        if (label.is_line_number && size_t(s.at.line) < erl_at_.size())
            erl_at_[size_t(s.at.line)] = std::stoi(label.name);
    };
    for_each_statement(program_.statements, note);
    for (const auto& p : program_.procedures) for_each_statement(p->body, note);
    for (size_t l = 1; l < erl_at_.size(); ++l)
        if (erl_at_[l] == 0) erl_at_[l] = erl_at_[l - 1];
}

int Generator::new_resume_site(const std::string& next) {
    if (!traps_ || procedure_) return 0;
    const int site = int(resume_sites_.size()) + 1;
    resume_sites_.push_back(
        {"again_" + std::to_string(site), next.empty() ? "next_" + std::to_string(site) : next});
    return site;
}

void Generator::again_label(int site) {
    if (site != 0) line(resume_sites_[size_t(site - 1)].first + ":;");
}

void Generator::next_label(int site) {
    if (site != 0) line(resume_sites_[size_t(site - 1)].second + ":;");
}

std::string Generator::next_label_name(int site) const {
    return site != 0 ? resume_sites_[size_t(site - 1)].second : "";
}

std::string Generator::trap_arguments(int32_t line_number, const Position& at, int site) const {
    const int32_t erl = size_t(at.line) < erl_at_.size() ? erl_at_[size_t(at.line)] : 0;
    return std::to_string(line_number) + ", " + std::to_string(erl) + ", " + std::to_string(site);
}

std::string Generator::trap_exit() const {
    return procedure_ ? "procedure_end" : "error_trap";
}

void Generator::statement_test(int32_t line_number, const Position& at, int site) {
    if (!traps_ || (!procedure_ && site == 0)) {
        line("program::checkpoint_test(" + std::to_string(line_number) + ");");
        return;
    }
    line("if (program::trap_test(" + trap_arguments(line_number, at, site) + ")) goto " +
         trap_exit() + ";");
}

void Generator::store_and_test(const std::string& dest, const std::string& value,
                               int32_t line_number) {
    const std::string stored = "program::store_tested(" + dest + ", " + value + ")";
    if (!traps_ || (!procedure_ && site_ == 0))
        emit("if (" + stored + ") program::statement_checkpoint(" + std::to_string(line_number) +
             ");");
    else
        emit("if (" + stored + " && program::error_trap_checkpoint(" +
             trap_arguments(line_number, statement_at_, site_) + ")) goto " + trap_exit() + ";");
    next_label(site_);
}

std::string Generator::condition_test(int32_t line_number, const Position& at, int site,
                                      const std::string& value, bool asked) const {
    if (!traps_)
        return std::string(asked ? "program::checked(" : "program::tested(") +
               std::to_string(line_number) + ", " + value + ")";
    return std::string(asked ? "program::trap_checked(" : "program::trap_tested(") +
           trap_arguments(line_number, at, site) + ", " + value + ")";
}

void Generator::after_condition() {
    if (traps_) line("if (program::trap_jump()) goto " + trap_exit() + ";");
}

bool Generator::has_simple_test(const Stmt& s) const {
    switch (s.kind) {
        case StmtKind::Assign:
        case StmtKind::Print:
        case StmtKind::Input:
        case StmtKind::Exit:
        case StmtKind::Goto:
        case StmtKind::Gosub:
        case StmtKind::Return:
        case StmtKind::Erase:
        case StmtKind::Read:
        case StmtKind::Restore:
        case StmtKind::Swap:
        case StmtKind::Randomize:
        case StmtKind::ViewPrint:
        case StmtKind::Builtin:
        case StmtKind::Call:
        case StmtKind::OnError:
        case StmtKind::Resume:
            return true;
        case StmtKind::Dim:
            return dim_makes_arrays(static_cast<const DimStmt&>(s));
        case StmtKind::Label:
        case StmtKind::If:
        case StmtKind::For:
        case StmtKind::While:
        case StmtKind::Do:
        case StmtKind::Select:
        case StmtKind::OnJump:
        case StmtKind::End:
        case StmtKind::Const:
        case StmtKind::DefType:
        case StmtKind::OptionBase:
        case StmtKind::Data:
        case StmtKind::TypeDef:
        case StmtKind::Procedure:
        case StmtKind::Declare:
        case StmtKind::Shared:
        case StmtKind::Static:
            return false;
    }
    return false;
}

// ON ERROR GOTO 0 inside the handler shows the error's dialog; "continue" goes on after the
// statement that failed, through the resume sites (a procedure goes on where it is).
void Generator::on_error_statement(const OnErrorStmt& s) {
    const std::string call = "program::on_error_goto(" + std::to_string(s.handler) + ")";
    if (!s.target && !procedure_)
        line("if ((resume_point = " + call + ") != 0) goto resume_dispatch;");
    else
        line(call + ";");
    end_statement(s.line);
}

void Generator::resume_statement(const ResumeStmt& s) {
    if (!traps_) {
        // Without ON ERROR no handler ever runs: RESUME is always error 20.
        line("program::resume_statement(program::ResumeAgain);");
        end_statement(s.line);
        return;
    }
    switch (s.to) {
        case ResumeStmt::Again:
        case ResumeStmt::Next:
            line(std::string("if ((resume_point = program::resume_statement(") +
                 (s.to == ResumeStmt::Next ? "program::ResumeNext" : "program::ResumeAgain") +
                 ")) != 0) goto resume_dispatch;");
            break;
        case ResumeStmt::Label:
            line("if (program::resume_statement(program::ResumeLabel) != 0) goto " +
                 jump_label(s.target) + ";");
            break;
    }
    end_statement(s.line);
}

// The routine's end inside the handler, without RESUME, is error 19.
void Generator::write_no_resume_check(int32_t line_number) {
    if (!traps_) return;
    line("program::no_resume_check();");
    line("program::checkpoint_test(" + std::to_string(line_number) + ");");
}

void Generator::write_error_trap_dispatch() {
    line("error_trap:");
    line("switch (program::error_trap.handler) {");
    ++indent_;
    for (size_t h = 0; h < checked_.error_handlers.size(); ++h)
        line("case " + std::to_string(h + 1) + ": goto " +
             jump_label(checked_.error_handlers[h]->label) + ";");
    --indent_;
    line("}");
    line("goto program_end;  // not reached: a trap needs a handler");
    line("resume_dispatch:");
    line("switch (resume_point) {");
    ++indent_;
    for (size_t k = 0; k < resume_sites_.size(); ++k) {
        const int site = int(k) + 1;
        line("case " + std::to_string(site * 2) + ": goto " + resume_sites_[k].first + ";");
        line("case " + std::to_string(site * 2 + 1) + ": goto " + resume_sites_[k].second + ";");
    }
    --indent_;
    line("}");
    line("goto program_end;  // not reached: each resume site has its cases");
}

}  // namespace basc
