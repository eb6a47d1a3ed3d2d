# Prints the keys of an NTX file in index order as another program reads them: key, a tab and
# the record number, one a line.
use strict;
use warnings;
use XBase::Index;

# The keys are compared as the bytes they are; the type only tells the reader so.
my $index = XBase::Index->new($ARGV[0], type => "C") or die XBase::Index->errstr;
$index->prepare_select;
while (my ($key, $record) = $index->fetch) {
  print "$key\t$record\n";
}
