# The house rules that read the source files (1 to 6, 8 and 9 of check_includes.sh, which
# describes them): every file is read once, its comments and literals blanked once, and each rule
# looks at what it needs. Run from the source root with the file list on standard input; the
# settings come as NAME=VALUE arguments (lists one entry a line). Each line printed starts with the
# rule's number and a tab, so that the script sorts the lines to its rules.
use strict;
use warnings;

my %arg = map { /^(\w+)=(.*)$/s ? ($1 => $2) : () } @ARGV;
my @files = grep { $_ ne "" } map { s/^\.\///r } split /\n/, do { local $/; <STDIN> // "" };
my (%text, %blanked);

sub text_of {
  my ($f) = @_;
  return $text{$f} if exists $text{$f};
  open(my $in, "<", $f) or return $text{$f} = undef;
  local $/;
  $text{$f} = <$in>;
  close $in;
  return $text{$f};
}

# Comments blanked to a space and literals to an empty one, their line ends kept, so that offsets
# and lines still agree with the file's.
sub blanked_of {
  my ($f) = @_;
  return $blanked{$f} if exists $blanked{$f};
  my $t = text_of($f) // return undef;
  $t =~ s{(?=[/"\x27])(?:(/\*.*?\*/)|//[^\n]*|"(?:[^"\\\n]|\\.)*+"|\x27(?:[^\x27\\\n]|\\.)*+\x27)}{
    defined $1 ? " " . ("\n" x ($1 =~ tr/\n//)) : substr($&, 0, 1) eq "/" ? " " : substr($&, 0, 1) x 2 }gse;
  return $blanked{$f} = $t;
}

sub line_at { my ($t, $at) = @_; return 1 + (() = substr($t, 0, $at) =~ /\n/g) }

my $cxx = qr/\.(?:cpp|h|hpp|inc)$/;
my $header = qr/\.(?:h|hpp)$/;

# The places in a file's text (the whole of it, so that a match may span lines) where a pattern
# matches, one per line: the file and line ("file:line") where the match starts, and the line's
# text. The pattern is tried on the blanked text when asked, so that comments and literals stay
# out.
sub match_lines {
  my ($f, $re, $blank) = @_;
  my $t = $blank ? blanked_of($f) : text_of($f);
  return () unless defined $t && $t =~ /$re/;
  my @lines = split /\n/, text_of($f), -1;
  my (%seen, @out);
  pos($t) = undef;
  while ($t =~ /$re/g) {
    my $n = line_at($t, $-[0]);
    (my $code = $lines[$n - 1]) =~ s/^\s+|\s+$//g;
    push @out, ["$f:$n", $code] unless $seen{$n}++;
  }
  return @out;
}
my @libs = qw(toolkit model capacity settlement app profile input cpt results reports tools dispatch);
my $libs = join "|", @libs;

# ---- 1. Qt, its bridge and the sound player only in platform/ ----
# Every C++ file outside platform/ (and, for Qt and its bridge, outside platform/'s tests): the
# libraries, dispatch/, app/, the build tools, the tests, the benchmarks and the fuzzers.
{
  my @mine = grep { !m{^platform/} && /$cxx/ } @files;
  # Qt's headers by their class names (<QString>, <QtCore/...>) and by their file names (<qstring.h>).
  my $qt = qr/^\s*#\s*include\s*[<"](?:Q[A-Za-z]+|Qt[A-Za-z]*\/|q[a-z0-9_]+\.h[">])/m;
  my $say = "rule 1 (Qt and the sound player only in platform/)";
  for my $f (@mine) {
    my $t = text_of($f) // next;
    next unless index($t, "include") >= 0;
    if ($f !~ m{^tests/platform/}) {
      print "1q\t$_->[0]: $say: $_->[1]; reach Qt through platform/'s own routines\n" for match_lines($f, $qt);
      print "1b\t$_->[0]: $say: $_->[1]; the Qt bridge is for platform/'s own tests\n"
        for match_lines($f, qr/^\s*#\s*include\s*[<"]platform\/qt_bridge\.h/m);
    }
    print "1s\t$_->[0]: $say: $_->[1]; play sounds through platform/'s routines\n"
      for match_lines($f, qr/^\s*#\s*include\s*[<"]canberra/m);
  }
}

# ---- 2. no locale-dependent number conversion in the libraries ----
{
  my $calls = qr/\b(?:(?:std::)?(?:strto|wcsto)(?:d|f|ld|l|ll|ul|ull|imax|umax)|(?:std::)?ato(?:f|i|l|ll)
                   |(?:std::)?v?(?:s|f|sn)?w?printf|(?:std::)?v?(?:s|f)?w?scanf
                   |std::sto(?:d|f|ld|i|l|ll|ul|ull)|std::to_w?string)\s*\(/x;
  # The streams, whose numbers follow the global locale, by their headers and by their names.
  my $streams = qr/^\s*\#\s*include\s*<(?:iostream|sstream|iomanip|fstream|locale|ostream|istream|iosfwd|streambuf)>
                   |\bstd::(?:w|basic_)?(?:i|o|io)?(?:string|f)?stream\b|\bstd::w?(?:cout|cerr|clog|cin)\b
                   |\bstd::(?:locale|use_facet|num_put|num_get)\b/mx;
  # A format whose replacement field asks for the locale ({:L}, {0:.2Lf}).
  my $format = qr/\bstd::(?:v?format|format_to(?:_n)?|print(?:ln)?)\s*\(\s*(?:[^"();]*,\s*)?(?:L|u8)?"(?:[^"\\\n]|\\.)*\{[^{}"]*:[^{}"]*L[^{}"]*\}/;
  my $say = "rule 2 (locale-free numbers)";
  my $advice = "convert through services/number_text.h (IDoubleToString, IStringToDouble, CStringToDoubleQuiet ...)"
             . " or std::to_chars and std::from_chars";
  for my $f (grep { m{^(?:$libs|platform)/} && /$cxx/ } @files) {
    my $t = text_of($f) // next;
    # The words first, which is quicker than the patterns over every file.
    next unless grep({ index($t, $_) >= 0 } qw(printf scanf strto wcsto std::sto to_string to_wstring stream
                                              std::cout std::cerr std::clog std::cin std::wc std::locale
                                              std::use_facet std::num_ std::format std::vformat std::print
                                              format_to))
                || $t =~ /ato(?:f|i|l|ll)\s*\(|\busing\s+namespace\s+std\s*;|#\s*include\s*<(?:iostream|sstream|iomanip|fstream|locale|ostream|istream|iosfwd|streambuf)>/;
    # The std:: conversions a using-declaration (or using namespace std) brought in, called
    # without their std::.
    my @bare;
    if ($t =~ /\busing\b/) {
      my $b = blanked_of($f);
      my @names = $b =~ /\busing\s+std::(sto(?:d|f|ld|i|l|ll|ul|ull)|to_w?string)\s*;/g;
      push @names, "sto(?:d|f|ld|i|l|ll|ul|ull)", "to_w?string" if $b =~ /\busing\s+namespace\s+std\s*;/;
      if (@names) {
        my $names = join "|", @names;
        @bare = match_lines($f, qr/(?<![\w:.>])(?:$names)\s*\(/, 1);
      }
    }
    my %seen;
    print "2\t$_->[0]: $say: $_->[1]; $advice\n"
      for grep { !$seen{$_->[0]}++ } match_lines($f, qr/$calls|$streams/, 1), @bare, match_lines($f, $format);
  }
}

# ---- 3. statuses by name ----
# Every C++ file outside tests/: a call may span lines.
{
  my $statuses = $arg{statuses};
  my $t = text_of($statuses);
  if (!defined $t) { print "3\t$statuses: rule 3 (statuses by name): not found\n" }
  else {
    my %named;
    $named{$2 + 0} //= $1 while $t =~ /\bStatus\s+(k\w+)\s*\{\s*(\d+)\s*,/g;
    my $numbers = join("|", sort { $a <=> $b } keys %named) || "(?!)";
    for my $f (grep { !m{^tests/} && /$cxx/ } @files) {
      my $text = text_of($f) // next;
      next unless index($text, "ErrorReport") >= 0;
      my $b = blanked_of($f);
      my @lines = split /\n/, $text, -1;
      while ($b =~ /\bErrorReport\s*\(\s*($numbers)\s*[,)]/g) {
        my ($number, $n) = ($1, line_at($b, $-[0]));
        (my $code = $lines[$n - 1]) =~ s/^\s+|\s+$//g;
        print "3\t$f:$n: rule 3 (statuses by name): $code; write services::status::$named{$number + 0} for $number\n";
      }
    }
  }
}

# ---- 4. material model numbers by the table ----
{
  my ($table, $others) = ($arg{table}, $arg{other_numberings} // "");
  my @dirs = qw(model capacity settlement profile input cpt results reports tools app);
  my $in_dirs = join "|", @dirs;
  my @mine = grep { m{^(?:$in_dirs)/} && /$cxx/ && $_ ne $table && $_ ne "capacity/method_cases.cpp" } @files;
  my (%num, %other, %other_used);
  for (split /\n/, $others) { my ($f, $names) = /^([^:]+):([^|]+)/ or next; $other{$f}{$_} = 0 for split /,/, $names }
  my $t = text_of($table);
  if (!defined $t) { print "4\t$table: rule 4 (material model numbers): not found\n" }
  else {
    $num{$1} = 1 while $t =~ /\bRow\{\s*(\d+)\s*,/g;
    print "4\t$table: rule 4 (material model numbers): no material model numbers found\n" unless %num;
  }
  my $model_name = sub {
    my ($name, $lit) = @_;
    return 0 if $lit == 0;
    return 1 if $name =~ /model/i;
    return 1 if $name =~ /number$/i && $num{$lit};
    return 0;
  };
  # An index, nested or several (model[i], model[idx[i]][j]), after a name.
  my $index = qr/(?:\s*\[(?:[^\[\]]|\[(?:[^\[\]]|\[[^\[\]]*\])*\])*\])*/;
  # A literal on the left of < or > stands apart from its name (103 < model), so that a
  # template's argument list (std::array<int, 3> models) is no comparison.
  my $left_compare = qr/(?:==|!=|<=|>=|\s(?:<|>)\s)/;
  for my $f (%num ? @mine : ()) {
    my $b = blanked_of($f) // next;
    my @switch;
    my $n = 0;
    for my $code (split /\n/, $b) {
      $n++;
      my @why;
      my $digits = $code =~ /\d/;
      if ($digits && $code =~ /(?:[=!<>]=|[<>])\s*\d|\d\s*(?:[=!<>]=|[<>])/) {
        while ($code =~ /([A-Za-z_]\w*)$index\s*(?:==|!=|<=|>=|<|>)\s*(\d+)(?![\w.])/g) {
          push @why, "$1 against $2" if $model_name->($1, $2);
        }
        my @single;
        push @single, [$1, $2] while $code =~ /([A-Za-z_]\w*)$index\s*(?:==|!=)\s*(\d+)(?![\w.])/g;
        while ($code =~ /(?<![\w.])(\d+)\s*($left_compare)\s*(?:[A-Za-z_]\w*\s*(?:\.|->)\s*)*([A-Za-z_]\w*)/g) {
          my ($lit, $op, $name) = ($1, $2, $3);
          push @why, "$name against $lit" if $model_name->($name, $lit);
          push @single, [$name, $lit] if $op =~ /^[=!]=$/;
        }
        for my $c (@single) {
          my ($name, $lit) = @$c;
          next unless $num{$lit} && !$model_name->($name, $lit);
          if (exists $other{$f}{$name}) { $other_used{$f}{$name} = 1; next }
          push @why, "$name against $lit, a number of the material table";
        }
      }
      if ($digits && $code =~ /[=!]=\s*\d|,\s*\d+\s*\)/) {
        my %chain;
        while ($code =~ /([A-Za-z_]\w*)\s*(?:==|!=)\s*(\d+)(?![\w.])/g) { push @{$chain{$1}}, $2 }
        while ($code =~ /\b\w+\(\s*([A-Za-z_]\w*)\s*,\s*(\d+)\s*,\s*(\d+)\s*\)/g) { push @{$chain{$1}}, $2, $3 }
        for my $name (sort keys %chain) {
          my @l = @{$chain{$name}};
          push @why, "$name against " . join(", ", @l) if @l >= 2 && !grep { !$num{$_} } @l;
        }
      }
      if ($code =~ /\bswitch\s*\((.*)\)/) {
        push @switch, { names => [$1 =~ /([A-Za-z_]\w*)/g], depth => 0, open => 0 };
      }
      if (@switch) {
        if ($digits) {
          for my $s (@switch) {
            while ($code =~ /\bcase\s+(\d+)\s*:/g) {
              my $lit = $1;
              push @why, "case $lit of a switch on a model number" if grep { $model_name->($_, $lit) } @{$s->{names}};
            }
          }
          my @names = @{$switch[-1]{names}};
          while ($code =~ /\bcase\s+(\d+)\s*:/g) {
            my $lit = $1;
            next unless $num{$lit} && !grep { $model_name->($_, $lit) } @names;
            my @listed = grep { exists $other{$f}{$_} } @names;
            if (@listed) { $other_used{$f}{$_} = 1 for @listed; next }
            push @why, "case $lit, a number of the material table, of a switch on " . join(" ", @names);
          }
        }
        my $s = $switch[-1];
        my $opens = () = $code =~ /\{/g;
        my $closes = () = $code =~ /\}/g;
        $s->{depth} += $opens - $closes;
        $s->{open} ||= $opens > 0;
        pop @switch if $s->{open} && $s->{depth} <= 0;
      }
      if (@why) {
        my %seen;
        print "4\t$f:$n: rule 4 (material model numbers): ", join("; ", grep { !$seen{$_}++ } @why),
              "; give the rows of $table a column for what the number decides and read it through"
              . " material_model(number)\n";
      }
    }
  }
  for my $f (sort keys %other) {
    for my $name (sort keys %{$other{$f}}) {
      next if $other_used{$f}{$name};
      print "4\t$f: rule 4 (material model numbers): $name is listed as another numbering but compares with no number of the material table: remove it\n";
    }
  }
}

# ---- 5. long files: every file of more than 1,500 lines outside tests/ ----
for my $f (@files) {
  next if $f =~ m{^tests/};
  next unless $f =~ /\.(?:cpp|h|hpp|inc|c|py|sh|cmake|fres)$/ || $f =~ m{(?:^|/)CMakeLists\.txt$} || $f =~ m{^scripts/};
  my $t = text_of($f) // next;
  my $n = ($t =~ tr/\n//);
  $n++ if length($t) && substr($t, -1) ne "\n";
  print "5\t$f\n" if $n > 1500;
}

# ---- 6. app/ headers stay in the main program ----
{
  my %app;
  for (grep { m{^(?:app|tests/app)/} && /$header/ } @files) { (my $h = $_) =~ s{.*/}{}; $app{$h} = 1 }
  # A path with its . and .. folded away.
  my $folded = sub {
    my @parts;
    for (split m{/}, $_[0]) {
      next if $_ eq "." || $_ eq "";
      if ($_ eq ".." && @parts && $parts[-1] ne "..") { pop @parts } else { push @parts, $_ }
    }
    return join "/", @parts;
  };
  for my $f (grep { !m{^(?:app|tests/app)/} && /$cxx/ } @files) {
    my $t = text_of($f) // next;
    next unless $t =~ /#\s*include/;
    (my $dir = $f) =~ s{/[^/]*$}{};
    $dir = "." if $dir eq $f;
    # In quotes or in angle brackets: by its path from the root (app/...), by a path from the
    # file's folder (../app/...), or by a bare name of an app/ header that the folder lacks.
    while ($t =~ /^\s*#\s*include\s*[<"]([^">\n]+)[">]/mg) {
      my $inc = $1;
      my $from_root = $folded->($inc);
      my $from_here = $inc =~ m{(?:^|/)\.\.?/} ? $folded->("$dir/$inc") : "";
      if ($from_root =~ m{^(?:tests/)?app/} || $from_here =~ m{^(?:tests/)?app/}
          || ($inc !~ m{/} && $app{$inc} && !-e "$dir/$inc")) {
        print "6\t$f\n";
        last;
      }
    }
  }
}

# ---- 8. slots with their reason ----
{
  my @mine = grep { m{^(?:toolkit|platform)/} && /$header/ } @files;
  my (%alias, %function_type);
  for my $f (@mine) {
    my $b = blanked_of($f) // next;
    next unless $b =~ /\b(?:using|typedef)\b/;
    # A function type (using Name = void(int); typedef void Name(int);), whose pointer is a slot.
    while ($b =~ /\busing\s+(\w+)\s*=\s*([^;]*);/g) {
      my ($name, $type) = ($1, $2);
      $function_type{$name} = 1 if $type =~ /^(?!decltype\b)[\w:<>,\s&*]*?[\w>*&]\s*\([^()]*\)\s*(?:noexcept\s*)?$/;
    }
    $function_type{$1} = 1 while $b =~ /\btypedef\s+[^;()]*?\b\w+[\s*&]+(\w+)\s*\([^();]*\)\s*(?:noexcept\s*)?;/g;
    $alias{$1} = 1 while $b =~ /\busing\s+(\w+)\s*=[^;]*\(\s*\*\s*\)/g;
    $alias{$1} = 1 while $b =~ /\btypedef\b[^;]*\(\s*\*\s*(\w+)\s*\)/g;
    $alias{$1} = 1 while $b =~ /\busing\s+(\w+)\s*=\s*(?:std::)?function\s*</g;
    $alias{$1} = 1 while $b =~ /\btypedef\s+(?:std::)?function\s*<[^;]*>\s*(\w+)\s*;/g;
  }
  my $aliases = join("|", sort keys %alias) || "(?!)";
  my $function_types = join("|", sort keys %function_type) || "(?!)";
  my $angles = qr/<(?:[^<>;]|<(?:[^<>;]|<[^<>;]*>)*>)*>/;
  my $slot_type = qr/(?:(?:std::)?function\s*$angles|(?:\w+::)*(?:$aliases)\b|(?:\w+::)*(?:$function_types)\s*\*)/;
  my $maybe = qr/\b(?:using|typedef|function|$aliases|$function_types)\b|\(\s*\*/;
  my $lead = qr/(?:(?:static|inline|extern|constinit|mutable|thread_local|const)\s+)*/;
  my $attr = qr/(?:\[\[\w+\]\]\s*)?/;
  my ($count, $bad) = (0, 0);
  for my $f (@mine) {
    my $b = blanked_of($f) // next;
    next unless $b =~ /function|\(\s*\*|\b(?:$aliases|$function_types)\b/;
    my @lines = split /\n/, text_of($f), -1;
    # The declarations: the text between two of ; { } outside brackets, with where each starts.
    my ($depth, $start, @decls) = (0, 0);
    while ($b =~ /([(){};])/g) {
      my ($c, $at) = ($1, $-[0]);
      if ($c eq "(") { $depth++; next }
      if ($c eq ")") { $depth-- if $depth > 0; next }
      next if $depth > 0;
      my $code = substr($b, $start, $at - $start);
      my $lead_space = $code =~ /^(\s*)/ ? length $1 : 0;
      push @decls, [$start + $lead_space, $code, $at];
      $start = $at + 1;
    }
    my ($alias_first, $alias_last) = (0, -1);
    for my $d (@decls) {
      my ($at, $code, $end) = @$d;
      next unless $code =~ $maybe;
      $code =~ s/^\s*#[^\n]*\n//mg;
      $code =~ s/^\s+|\s+$//g;
      my $first = line_at($b, $at);
      my $last = line_at($b, $end);
      if ($code =~ /^(?:using|typedef)\b/) { ($alias_first, $alias_last) = ($first, $last); next }
      my $kind;
      if ($code eq "" || $code =~ /^(?:return|friend|template)\b/) { }
      # A slot reached through an accessor that returns it by reference.
      elsif ($code =~ /^$attr$lead$slot_type\s*&\s*\w+\s*\(\s*\)\s*(?:const\s*)?(?:noexcept\s*)?$/) { $kind = "accessor" }
      # A member or variable of a slot type, over one line or several.
      elsif ($code =~ /^$lead$slot_type\s*(?:const\s+)?\w+\s*(?:=.*)?$/s) { $kind = "member" }
      # A function pointer member or variable.
      elsif ($code =~ /^[^(]*\(\s*\*\s*\w+\s*\)\s*\(/) { $kind = "pointer" }
      # A setter, which keeps what it is given for later calls.
      elsif ($code =~ /^$attr(?:\w+\s+)*?\w+\s+((?:set_|respond_to_)\w+|\w+Set)\s*\((.*)\)\s*(?:noexcept\s*)?$/s
             && $2 =~ /$slot_type|\(\s*\*/) { $kind = "setter" }
      next unless $kind;
      $count++;
      # The comment lines directly above it, or above the alias of its type declared just before
      # (a setter and an accessor may follow it together).
      my $top = $first;
      if ($alias_last == $first - 1) { $top = $alias_first; $alias_last = $last }
      my ($j, $why) = ($top - 2, 0);
      while ($j >= 0 && $lines[$j] =~ /^\s*\/\//) { $why = 1 if $lines[$j] =~ /^\s*\/\/\s*Why:/; $j-- }
      next if $why;
      print "8\t$f:$first: rule 8 (slots): a slot without a \"// Why:\" line above it ($kind)\n";
      $bad = 1;
    }
  }
  print "8\tslots of toolkit/ and platform/: $count\n" unless $bad;
}

# ---- 9. resource ids by name ----
{
  my @dirs = qw(model capacity settlement profile input cpt results reports tools dispatch app);
  my $in_dirs = join "|", @dirs;
  my @mine = grep { m{^(?:$in_dirs)/} && /$cxx/ } @files;
  my $bare = qr/(?<![\w.])\d+(?![\w.])/;
  # A number other than 0 (none, or the current one) and not negative: an id where a name stands.
  my $bare_id = qr/(?<![\w.\-])[1-9]\d*(?![\w.])/;
  my $brackets = qr/(?<brackets>\((?:[^()]++|(?&brackets))*+\))/;
  # Splits the text of an argument list (or a row) at its top-level commas.
  my $split = sub {
    my ($list) = @_;
    my ($depth, $part, @parts) = (0, "");
    for my $c (split //, $list) {
      if ($depth == 0 && $c eq ",") { push @parts, $part; $part = ""; next }
      $depth++ if $c =~ /[(\[{]/;
      $depth-- if $c =~ /[)\]}]/;
      $part .= $c;
    }
    push @parts, $part;
    return @parts;
  };
  # The routines that take an id, learned from their declarations (the toolkit's headers and the
  # application's files): a parameter of type int (or an optional one) whose name marks an id,
  # a dialog, field, grid, command, button, menu, toolbar, control or picture, alone or at the
  # end of a snake_case name (define_button), or a dialogId or resourceId. A routine declared in
  # a header holds for every file, one declared in a source file for that file only (its own
  # helpers, which may share a name with another file's); each gets the union of the positions
  # its declarations mark. (A dialog's icon is a resource too, but the resource files give icons
  # no names.)
  my $id_word = qr/dialog|field|grid|command|button|menu|toolbar|control|picture/;
  my $id_name = qr/^(?:(?:\w+_)?(?:$id_word)(?:_id)?|dialogId|resourceId)$/;
  my $id_type = qr/^(?:const\s+)?(?:int|std::int32_t|std::optional<int>)$/;
  my $not_routine = qr/^(?:if|for|while|switch|return|sizeof|alignof|decltype|catch|void|int|bool|char|double|float|auto|noexcept|static_assert)$/;
  my (%id_positions, %own_id_positions);
  for my $f (@mine, grep { m{^toolkit/} && /$header/ } @files) {
    my $positions = $f =~ $header ? \%id_positions : \%{$own_id_positions{$f} //= {}};
    my $b = blanked_of($f) // next;
    next unless $b =~ /\bint\b/;
    while ($b =~ /(?<![\w.>])(\w+)\s*$brackets\s*(?:const\s*)?(?:noexcept\s*)?(?:->\s*[\w:<>]+\s*)?[;{]/g) {
      my ($routine, $list) = ($1, substr($+{brackets}, 1, -1));
      next if $routine =~ $not_routine || $list !~ /\bint\b/;
      my @params = $split->($list);
      for my $i (0 .. $#params) {
        (my $param = $params[$i]) =~ s/=.*//s;
        $param =~ s/^\s+|\s+$//g;
        next unless $param =~ /^(.+?)\s+(\w+)$/s;
        my ($type, $name) = ($1, $2);
        $positions->{$routine}{$i} = 1 if $type =~ $id_type && $name =~ $id_name;
      }
    }
  }
  # The numbers the resource files name, with the first name of each: a name-shaped word right
  # after a number, which is no word of the format (the words the resource parser knows).
  my (%format_word, %named_value);
  for my $f (grep { m{^toolkit/services/resource_parse\w*\.cpp$} } @files) {
    my $t = text_of($f) // next;
    $format_word{$1} = 1 while $t =~ /"([a-z][a-z0-9_]*)"/g;
  }
  for my $f (grep { m{^resources/\w+\.fres$} } @files) {
    my $t = text_of($f) // next;
    (my $file = $f) =~ s{^resources/|\.fres$}{}g;
    for my $line (split /\n/, $t) {
      $line =~ s/"(?:[^"\\]|\\.)*"/""/g;
      $line =~ s/#.*//;
      while ($line =~ /(?<![\w.\-])(\d+)\s+([a-z][a-z0-9]*(?:_[a-z0-9]+)*)\b/g) {
        next if $format_word{$2};
        $named_value{$1} //= "res::${file}::$2";
      }
    }
  }
  # The constants that hold a number, file by file: constexpr int kName = 1038; (or several
  # after one another, or kName{1038}, or constexpr auto), an enumerator given a number
  # (enum { kName = 1038 }) and a #define of a bare number. A file reads its own first, then
  # those of the application's headers. A constant whose number is no id the resources name says
  # so in the comment lines right above it, or above the constants it stands among, or above its
  # enum ("no resource file holds that dialog").
  my (%own_constant, %header_constant);
  my $int_type = qr/(?:int|std::u?int(?:16|32|64)_t|auto|unsigned(?:\s+int)?|long)/;
  my $constant_line = qr/^\s*(?:(?:inline|static)\s+)*(?:constexpr|constinit|const)\s+$int_type\s+\w+\s*[={(]/;
  my $enumerator_line = qr/^\s*\w+\s*(?:=\s*[^,;{}]*)?,?\s*(?:\/\/.*)?$/;
  my $define_line = qr/^\s*#\s*define\s+\w+\s+\(?\s*\d+\s*\)?\s*(?:\/\/.*)?$/;
  # Whether the comment lines above line j (counted from 0), past the lines like it, give the reason.
  my $why_above = sub {
    my ($lines, $j, $like) = @_;
    $j-- while $j >= 0 && $lines->[$j] =~ $like;
    my $why = 0;
    for (; $j >= 0 && $lines->[$j] =~ /^\s*\/\//; $j--) { $why = 1 if $lines->[$j] =~ /\bno resource\b/i }
    return $why;
  };
  my $number = qr/(\w+)\s*(?:=\s*\(?\s*(\d+)\s*\)?|\{\s*(\d+)\s*\}|\(\s*(\d+)\s*\))\s*(?=,|$)/;
  for my $f (@mine) {
    my $b = blanked_of($f) // next;
    next unless $b =~ /\b(?:constexpr|constinit|const|enum)\b|#\s*define/;
    my @lines = split /\n/, text_of($f), -1;
    my @found;
    while ($b =~ /(?:\A|(?<=[;{}:]))\s*(?:(?:inline|static)\s+)*(?:constexpr|constinit|const)\s+$int_type\s+((?:[^;{}()]|\{\s*\d+\s*\}|\(\s*\d+\s*\))+);/g) {
      my ($list, $at) = ($1, $-[1]);
      my $why = $why_above->(\@lines, line_at($b, $at) - 2, $constant_line);
      while ($list =~ /$number/g) { push @found, [$1, $2 // $3 // $4, $why] }
    }
    while ($b =~ /\benum\b(?:\s+(?:class|struct))?(?:\s+\w+)?(?:\s*:\s*[\w:\s]+?)?\s*\{([^{}]*)\}/g) {
      my ($list, $at, $from) = ($1, $-[0], $-[1]);
      my $enum_why = $why_above->(\@lines, line_at($b, $at) - 2, qr/(?!)/);
      for my $entry (split /,/, $list) {
        my $entry_at = $from;
        $from += length($entry) + 1;
        next unless $entry =~ /^\s*(\w+)\s*=\s*\(?\s*(\d+)\s*\)?\s*$/;
        my ($name, $value) = ($1, $2);
        my $line = line_at($b, $entry_at + ($entry =~ /^(\s*)/ ? length $1 : 0));
        push @found, [$name, $value, $enum_why || $why_above->(\@lines, $line - 2, $enumerator_line)];
      }
    }
    while ($b =~ /^\s*#\s*define\s+(\w+)\s+\(?\s*(\d+)\s*\)?[ \t]*$/mg) {
      push @found, [$1, $2, $why_above->(\@lines, line_at($b, $-[1]) - 2, $define_line)];
    }
    for (@found) {
      my ($name, $value, $why) = @$_;
      $own_constant{$f}{$name} = [$value, $why];
      $header_constant{$name}{$value} ||= $why if $f =~ $header;
    }
  }
  # The id a constant repeats, as "kName, 1038, which res::<file>::<name> names"; empty for a
  # constant of no number a resource names, or one that gives its reason.
  my $repeated_id = sub {
    my ($f, $arg) = @_;
    # A scoped enumerator comes through a cast: static_cast<int>(Ids::grid), int(Ids::grid),
    # (int)Ids::grid, std::to_underlying(Ids::grid).
    1 while $arg =~ s/^\s*(?:static_cast\s*<[^<>()]*>|(?:std::)?to_underlying|$int_type)\s*\(([^()]*)\)\s*$/$1/
         || $arg =~ s/^\s*\(\s*$int_type\s*\)\s*//;
    return "" unless $arg =~ /^\s*(?:\w+::)*(\w+)\s*$/;
    my $name = $1;
    my %values = exists $own_constant{$f}{$name} ? ($own_constant{$f}{$name}[0] => $own_constant{$f}{$name}[1])
                                                 : %{$header_constant{$name} || {}};
    for my $v (sort keys %values) {
      return "$name, $v, which $named_value{$v} names" if exists $named_value{$v} && !$values{$v};
    }
    return "";
  };
  # The names of resource ids: res::<file>::<name>, through a namespace alias of res::<file>,
  # and the constants made from one.
  my (%alias, %constant);
  for my $f (@mine) {
    my $b = blanked_of($f) // next;
    $alias{$1} = 1 while $b =~ /\bnamespace\s+(\w+)\s*=\s*res::\w+\s*;/g;
  }
  my $qualified = join "|", "res::\\w+", sort keys %alias;
  for my $f (@mine) {
    my $b = blanked_of($f);
    $constant{$1} = 1 while $b =~ /\b(k\w+)\s*=\s*(?:$qualified)::\w+\s*[;,]/g;
  }
  my $constants = join("|", sort keys %constant) || "(?!)";
  my $named = qr/\b(?:(?:$qualified)::\w+|(?:\w+::)*(?:$constants))\b/;
  # An index, and a number compared with, are no ids.
  my $plain = sub {
    my ($arg) = @_;
    $arg =~ s/\[[^\]]*\]//g;
    $arg =~ s/(?:==|!=|<=|>=|<|>)\s*\d+|\d+\s*(?:==|!=|<=|>=|<|>)//g;
    return $arg;
  };
  # Where the same place (a column of one table, the labels of one switch) takes a named id
  # somewhere, a bare number there is an id without its name.
  my (%place, @hits);
  my $note = sub {
    my ($key, $arg, $f, $at, $what) = @_;
    $arg = $plain->($arg);
    if ($arg =~ $named) { $place{$key}{named} = 1 }
    elsif ($arg =~ $bare_id) { push @{$place{$key}{bare}}, [$f, $at, $what] }
  };
  for my $f (@mine) {
    my $b = blanked_of($f) // next;
    next unless $b =~ /\d/;
    # The calls of the routines that take ids: a bare number, or a constant that repeats an id
    # a resource names. A parameter of a declaration (a type and a name) and a lambda are no ids.
    my %takes = (%id_positions, %{$own_id_positions{$f} || {}});
    my $id_taking = join("|", sort keys %takes) || "(?!)";
    # A member routine called through . or -> is read too.
    while ($b =~ /(?<!\w)(?<![^-]>)($id_taking)\s*(?=\()/g) {
      my ($call, $at, $from) = ($1, $-[0], $+[0]);
      my @positions = keys %{$takes{$call}};
      pos($b) = $from;
      my $list = $b =~ /\G$brackets/g ? substr($+{brackets}, 1, -1) : "";
      pos($b) = $from + 1;
      next unless $list =~ /\w/;
      my @args = $split->($list);
      for my $i (@positions) {
        next if $i > $#args;
        my $arg = $plain->($args[$i]);
        next if $arg =~ /^\s*(?:const\s+)?[\w:<>]+\s+\w+\s*(?:=.*)?$/s || $arg =~ /^\s*\[|\{/;
        # Grid 0 is the grid of the current grid editor window, not a resource.
        next if $call =~ /^W(?:Grid|InfoGrid)/ && $i == 0 && $arg =~ /^\s*0\s*$/;
        if ($arg =~ $bare) { push @hits, [$f, $at, "$call given a bare number as its id"] }
        elsif (my $repeated = $repeated_id->($f, $arg)) { push @hits, [$f, $at, "$call given the constant $repeated"] }
      }
    }
    # The rows of a table: lists in braces (no statement directly inside) side by side in a list,
    # a column a place; rows of as many cells, so that other lists beside them stay apart.
    my (@open, %rows);
    while ($b =~ /([{};])/g) {
      my ($c, $at) = ($1, $-[0]);
      if ($c eq "{") { push @open, [$at, 0]; next }
      if ($c eq ";") { $open[-1][1] = 1 if @open; next }
      my $o = pop @open // next;
      if ($o->[1]) { delete $rows{$o->[0]}; next }
      push @{$rows{$open[-1][0]}}, [$o->[0], $at] if @open;
    }
    for my $parent (keys %rows) {
      my %by_count;
      for my $r (@{$rows{$parent}}) {
        my @cells = $split->(substr($b, $r->[0] + 1, $r->[1] - $r->[0] - 1));
        pop @cells if @cells > 1 && $cells[-1] !~ /\S/;
        push @{$by_count{scalar @cells}}, [$r->[0], @cells];
      }
      for my $count (keys %by_count) {
        my @rows = @{$by_count{$count}};
        next if @rows < 2;
        for my $r (@rows) {
          # Each cell's place, so that a row over several lines names the line of the number.
          my $at = $r->[0] + 1;
          for my $i (0 .. $count - 1) {
            my $cell = $r->[$i + 1];
            my $lead = $cell =~ /^(\s*)/ ? length $1 : 0;
            $note->("table $f $parent $i", $cell, $f, $at + $lead, "a table row given a bare number where its other rows name the id")
              unless $cell =~ /[{}]/;
            $at += length($cell) + 1;
          }
        }
      }
    }
    # The labels of a switch: the labels of one switch block are one place.
    while ($b =~ /\bswitch\s*$brackets\s*\{/g) {
      my ($from, $depth, $i) = ($+[0], 1, $+[0]);
      while ($depth > 0 && $i < length $b) {
        my $c = substr($b, $i++, 1);
        $depth++ if $c eq "{";
        $depth-- if $c eq "}";
      }
      my $body = substr($b, $from, $i - $from);
      # Labels of switches inside belong to those.
      my $own = $body;
      1 while $own =~ s/\bswitch\s*$brackets\s*(?<braces>\{(?:[^{}]++|(?&braces))*+\})/" " x length($&)/e;
      while ($own =~ /\bcase\s+((?:[^:;]|::)+?)\s*:(?!:)/g) {
        $note->("switch $f $from", $1, $f, $from + $-[0], "a case label given a bare number in a switch on named ids");
      }
    }
    while ($b =~ /\bon\s*\(\s*\{([^}]*)\}/g) {
      my ($at, $ids) = ($-[1], $1);
      push @hits, [$f, $at + $-[0], "on({...}) given a bare number as an id"] if $ids =~ $bare;
    }
    while ($b =~ /\{\s*\d+\s*,\s*Where::/g) {
      push @hits, [$f, $-[0], "a lock-table row given a bare number as its id"];
    }
  }
  for my $p (values %place) {
    next unless $p->{named};
    push @hits, @{$p->{bare} || []};
  }
  my %seen;
  for my $h (sort { $a->[0] cmp $b->[0] || $a->[1] <=> $b->[1] } @hits) {
    my $line = line_at(blanked_of($h->[0]), $h->[1]);
    my $text = "$h->[0]:$line: rule 9 (resource ids): $h->[2]; use its res:: name";
    print "9\t$text\n" unless $seen{$text}++;
  }
}
